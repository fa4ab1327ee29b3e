#pragma once

#include "reports/weighing_report_data.h"
#include "ui/common/report.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QImage>

namespace mervo {

// The painted deboning weighing report, analytic or synthetic. Every page carries the header
// (logo, title, order fields) and the footer (system name, print date-time, "page n of m"); a
// long weight list wraps over as many lines and pages as it needs, a line never split.
class WeighingReport : public Report {
    Q_DECLARE_TR_FUNCTIONS(mervo::WeighingReport)

public:
    explicit WeighingReport(WeighingReportData data);

    QImage Logotipo; // the company logo; none prints no logo
    QDateTime Impressao = QDateTime::currentDateTime();

    QString title() const override;
    void paint(QPainter &painter, QPagedPaintDevice &device) override;
    int pagesPainted() const { return pagesPainted_; }

private:
    struct Line {
        enum Kind { Group, Detail, Total, Summary } kind = Detail;
        QString left;
        QStringList values; // right-aligned columns
        bool framed = false;
    };
    QList<Line> lines(const QFontMetricsF &metrics, double width) const;
    QList<Line> analyticLines(const QFontMetricsF &metrics, double width) const;
    QList<Line> syntheticLines() const;
    static Line speciesHeader(const WeighingSpeciesGroup &species);
    static Line productHeader(const WeighingProductGroup &product);

    WeighingReportData data_;
    int pagesPainted_ = 0;
};

} // namespace mervo
