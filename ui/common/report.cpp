/*
 * Lays out and paints reports on paged devices and sends them to PDF files or printers.
 * renderToPdf and printReport name the document and call renderReport, which applies the report's
 * page layout, opens a painter and hands it to the report's paint. TableReport repeats the title,
 * header lines, column titles and footer on every page, fills the rest with rows until none
 * remain, and records how many pages it painted.
 */
#include "ui/common/report.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <stdexcept>

namespace mervo {

QPageLayout Report::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

QRectF Report::pageRect(const QPagedPaintDevice &device)
{
    // The paint rectangle at the device's horizontal logical resolution gives the usable size; the
    // origin is (0, 0) because the painter already starts at the top-left corner of that area.
    const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
    return QRectF(0, 0, paint.width(), paint.height());
}

double Report::mm(const QPagedPaintDevice &device, double millimetres)
{
    // There are 25.4 mm in an inch, so 10 mm at 300 dpi is 10 * 300 / 25.4 ≈ 118.1 device units.
    return millimetres * device.logicalDpiX() / 25.4;
}

void renderReport(Report &report, QPagedPaintDevice &device)
{
    // The layout is set before the painter begins, so the first page already has the report's size
    // and margins.
    device.setPageLayout(report.pageLayout());
    QPainter painter;
    // A device that cannot start painting, such as a PDF path that cannot be written, ends here
    // with std::runtime_error, which propagates through renderToPdf and printReport.
    if (!painter.begin(&device))
        throw std::runtime_error("could not start painting the report");
    report.paint(painter, device);
    painter.end();
}

void renderToPdf(Report &report, const QString &path)
{
    QPdfWriter writer(path);
    writer.setTitle(report.title());
    writer.setCreator(QStringLiteral("Entrada Produção"));
    writer.setResolution(300);
    renderReport(report, writer);
}

void printReport(Report &report, QPrinter &printer)
{
    printer.setDocName(report.title());
    renderReport(report, printer);
}

// --- TableReport ----------------------------------------------------------------------------

TableReport::TableReport() : Layout(Report::pageLayout()) {}

void TableReport::paint(QPainter &painter, QPagedPaintDevice &device)
{
    const QRectF page = pageRect(device);
    const double gap = mm(device, 1.5);

    QFont titleFont(QStringLiteral("Verdana"));
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    QFont headerFont(QStringLiteral("Verdana"));
    headerFont.setPointSize(9);
    QFont columnFont(QStringLiteral("Verdana"));
    columnFont.setPointSize(8);
    columnFont.setBold(true);
    QFont rowFont(QStringLiteral("Verdana"));
    rowFont.setPointSize(8);

    const double titleHeight = QFontMetricsF(titleFont, &device).height();
    const double headerHeight = QFontMetricsF(headerFont, &device).height();
    // Each row is the font height plus half a gap; the footer reserves one header line plus a gap
    // at the foot of every page.
    const double rowHeight = QFontMetricsF(rowFont, &device).height() + gap / 2;
    const double footerHeight = headerHeight + gap;

    // Column positions, scaled down when they do not fit the page width.
    QList<double> widths;
    double total = 0;
    for (const auto &column : Columns) {
        widths.append(mm(device, column.widthMm));
        total += widths.last();
    }
    // Columns wider in total than the page all shrink by the same factor. At 300 dpi an A4
    // portrait page with 10 mm margins is about 2244 units wide, so columns totalling 2800 are
    // each scaled by about 0.80.
    if (total > page.width() && total > 0) {
        for (double &width : widths)
            width *= page.width() / total;
    }

    // The text is inset by half a gap on each side, centred vertically, cut with a right ellipsis
    // when it is too wide, and drawn in whatever font the painter holds.
    auto cell = [&](double x, double y, double width, double height, const QString &text, Qt::Alignment alignment) {
        const QRectF box(x + gap / 2, y, width - gap, height);
        const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, int(box.width()));
        painter.drawText(box, int(alignment | Qt::AlignVCenter), shown);
    };

    int pageNumber = 0;
    qsizetype next = 0;
    // The do-while paints at least one page, so a report with no rows still shows its title,
    // headers, column titles and footer.
    do {
        if (pageNumber > 0)
            device.newPage();
        ++pageNumber;
        double y = 0;
        painter.setFont(titleFont);
        painter.drawText(QRectF(0, y, page.width(), titleHeight), Qt::AlignCenter, Title);
        y += titleHeight + gap;
        painter.setFont(headerFont);
        for (const QString &line : HeaderLines) {
            painter.drawText(QRectF(0, y, page.width(), headerHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += headerHeight;
        }
        y += gap;
        painter.setFont(columnFont);
        double x = 0;
        for (qsizetype c = 0; c < Columns.size(); ++c) {
            cell(x, y, widths[c], rowHeight, Columns[c].title, Columns[c].alignment);
            x += widths[c];
        }
        y += rowHeight;
        painter.drawLine(QPointF(0, y), QPointF(page.width(), y));
        y += gap / 2;

        painter.setFont(rowFont);
        const double bottom = page.height() - footerHeight;
        qsizetype printedOnPage = 0;
        // Rows stop above the footer, but the printedOnPage test always lets the first row of a
        // page through, so a row taller than the free space cannot keep adding empty pages.
        while (next < Rows.size() && (y + rowHeight <= bottom || printedOnPage == 0)) {
            x = 0;
            const QStringList &row = Rows[next];
            for (qsizetype c = 0; c < Columns.size(); ++c) {
                // When a row has fewer entries than Columns, the remaining cells stay empty; extra
                // entries are not drawn.
                cell(x, y, widths[c], rowHeight, c < row.size() ? row[c] : QString(), Columns[c].alignment);
                x += widths[c];
            }
            y += rowHeight;
            ++next;
            ++printedOnPage;
        }

        painter.setFont(headerFont);
        // The footer takes the page's last header-line height, with its rule half a gap above it,
        // which is where the row area ends.
        const double footerTop = page.height() - headerHeight;
        painter.drawLine(QPointF(0, footerTop - gap / 2), QPointF(page.width(), footerTop - gap / 2));
        painter.drawText(QRectF(0, footerTop, page.width() / 2, headerHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         tr("Emissão: %1").arg(Emissao.toString(QStringLiteral("dd/MM/yyyy"))));
        painter.drawText(QRectF(page.width() / 2, footerTop, page.width() / 2, headerHeight),
                         Qt::AlignRight | Qt::AlignVCenter, tr("Pag.: %1").arg(pageNumber));
    } while (next < Rows.size());
    pagesPainted_ = pageNumber;
}

} // namespace mervo
