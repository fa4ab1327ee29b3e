#pragma once

#include "reports/weighing_report_data.h"
#include "ui/common/report.h"

#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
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

    // One text of the body as it is painted: its page (from 0), the rectangle it is drawn into
    // (the text is clipped to it), its font, alignment and text.
    struct BodyText {
        int page = 0;
        QRectF rect;
        QFont font;
        int flags = 0;
        QString text;
    };
    // Every text of the body laid out for `device`, in painting order: what paint() draws.
    QList<BodyText> bodyLayout(const QPagedPaintDevice &device) const;

private:
    struct Line {
        enum Kind { Group, Detail, Total, Summary } kind = Detail;
        QString left;
        QStringList values; // right-aligned columns
        bool framed = false;
    };
    // The geometry shared by the layout and the painting.
    struct Geometry;
    Geometry geometry(const QPagedPaintDevice &device) const;
    QList<Line> lines(const QFontMetricsF &metrics, double width) const;
    QList<Line> analyticLines(const QFontMetricsF &metrics, double width) const;
    QList<Line> syntheticLines() const;
    static Line speciesHeader(const WeighingSpeciesGroup &species);
    static Line productHeader(const WeighingProductGroup &product);

    WeighingReportData data_;
    int pagesPainted_ = 0;
};

} // namespace mervo
