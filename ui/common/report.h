#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace mervo {

// A text label of a report (its caption is set before printing).
struct ReportLabel {
    QString Caption;
};

// A printable report, independent of any window: it paints its pages with a QPainter on any
// paged device (a printer, the preview's printer, a PDF writer).
class Report {
public:
    virtual ~Report() = default;

    // The document name (print job, PDF title).
    virtual QString title() const = 0;
    // Page size, orientation and margins the report is laid out for (A4 portrait, 10 mm).
    virtual QPageLayout pageLayout() const;
    // Paints every page. `painter` is active on `device`, whose origin is the top-left corner
    // of the printable area in device units (see pageRect); call device.newPage() between
    // pages. Point sizes of fonts follow the device's resolution.
    virtual void paint(QPainter &painter, QPagedPaintDevice &device) = 0;

    // The printable area of a device in its own units, origin at (0, 0).
    static QRectF pageRect(const QPagedPaintDevice &device);
    // Millimetres in device units.
    static double mm(const QPagedPaintDevice &device, double millimetres);
};

// Paints the report on a device whose painting has not begun (sets its page layout first).
void renderReport(Report &report, QPagedPaintDevice &device);
// Writes the report to a PDF file; throws std::runtime_error when the file cannot be written.
void renderToPdf(Report &report, const QString &path);
// Prints the report on a configured printer.
void printReport(Report &report, QPrinter &printer);

// A plain tabular report: title, header lines, column titles, rows, and a footer with
// "Emissão:" and the issue date on the left and "Pag.:" with the page number on the right.
class TableReport : public Report {
    Q_DECLARE_TR_FUNCTIONS(mervo::TableReport)

public:
    struct Column {
        QString title;
        double widthMm = 30;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    QString Title;
    QStringList HeaderLines;
    QList<Column> Columns;
    QList<QStringList> Rows;
    QDate Emissao = QDate::currentDate();
    QPageLayout Layout;

    TableReport();
    QString title() const override { return Title; }
    QPageLayout pageLayout() const override { return Layout; }
    void paint(QPainter &painter, QPagedPaintDevice &device) override;

    // Pages painted by the last paint().
    int pagesPainted() const { return pagesPainted_; }

private:
    int pagesPainted_ = 0;
};

} // namespace mervo
