/*
 * Turns a WeighingReportData into painted pages. lines() flattens the species, product and quality
 * groups into Line records, in the analytic or the synthetic form; geometry() derives fonts, gaps,
 * header and footer heights and lines per page from the device; bodyLayout() places each line on a
 * page as a left text plus right-aligned value columns; paint() draws the header, the frames,
 * those laid-out texts and the footer, page by page. paint() and bodyLayout() build the lines with
 * the same wrap width, so their page split agrees.
 */
#include "reports/weighing_report.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace mervo {

namespace {

// Each call builds a fresh font at the given point size; every font in Geometry comes from here,
// so all texts of the report share one family.
QFont reportFont(int pointSize, bool bold = false)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// Splits the weight list into lines that fit `width`, breaking only between weights.
QStringList wrapWeights(const QList<double> &weights, const QFontMetricsF &metrics, double width)
{
    QStringList result;
    QString line;
    for (double weight : weights) {
        const QString item = weightList({weight});
        // A weight starts a new line only when the current line already holds something and adding
        // the weight would pass `width`. A single weight wider than `width` therefore gets a line
        // of its own, with no empty line before it. E.g. items 60 units wide with width 150: two
        // fit (120), the third would make 180, so the line of two is emitted and the third starts
        // the next.
        if (!line.isEmpty() && metrics.horizontalAdvance(line + item) > width) {
            result.append(line);
            line.clear();
        }
        line += item;
    }
    // The last partial line is kept, and an empty weight list still yields one empty line, so each
    // quality row takes at least one detail line.
    if (!line.isEmpty() || result.isEmpty())
        result.append(line);
    return result;
}

} // namespace

WeighingReport::WeighingReport(WeighingReportData data) : data_(std::move(data)) {}

QString WeighingReport::title() const
{
    return data_.sintetico ? tr("Resumo de Pesagem para Desossa - Sintético")
                           : tr("Resumo de Pesagem para Desossa - Analítico");
}

WeighingReport::Line WeighingReport::speciesHeader(const WeighingSpeciesGroup &species)
{
    // Species headers are framed and product headers are not; both are Group lines and so print in
    // the bold font.
    return {Line::Group, tr("Espécie:") + QLatin1Char(' ') + species.descricaoEspecie, {}, true};
}

WeighingReport::Line WeighingReport::productHeader(const WeighingProductGroup &product)
{
    return {Line::Group, tr("Produto:") + QLatin1Char(' ') + product.codigoProduto + QStringLiteral(" - ") + product.descricaoProduto,
            {}, false};
}

QList<WeighingReport::Line> WeighingReport::lines(const QFontMetricsF &metrics, double width) const
{
    // The synthetic form has no weight lists, so it needs neither metrics nor width.
    return data_.sintetico ? syntheticLines() : analyticLines(metrics, width);
}

QList<WeighingReport::Line> WeighingReport::analyticLines(const QFontMetricsF &metrics, double width) const
{
    // Piece counts show two decimals here and none in the synthetic form. The quality subtotal
    // shows kilograms with three decimals, and the product and species totals show two.
    auto pecas = [](double value) { return tr("Peças") + QLatin1Char(' ') + formatReportNumber(value, 2); };
    auto kg = [](double value, int decimals) { return tr("Kg") + QLatin1Char(' ') + formatReportNumber(value, decimals); };
    QList<Line> result;
    for (const WeighingSpeciesGroup &species : data_.species) {
        result.append(speciesHeader(species));
        for (const WeighingProductGroup &product : species.products) {
            result.append(productHeader(product));
            for (const WeighingQualityRow &row : product.rows) {
                // Each quality row first contributes its weights as one or more wrapped Detail
                // lines, then its subtotal.
                for (const QString &text : wrapWeights(row.pesos, metrics, width))
                    result.append({Line::Detail, text, {}, false});
                // Without the quality break, the single row of a product has no subtotal, and the
                // product total follows its weights directly.
                if (data_.quebraQualidade)
                    result.append({Line::Total, tr("Qualidade:") + QLatin1Char(' ') + row.descricaoQualidade + QStringLiteral("   ")
                                                    + tr("Subtotal"),
                                   {pecas(row.pecas), kg(row.peso, 3)}, false});
            }
            result.append({Line::Total, tr("Total do Produto: "),
                           {pecas(product.pecas), kg(product.peso, 2),
                            tr("Tara Média") + QLatin1Char(' ') + formatReportNumber(product.taraMedia, 3)},
                           false});
        }
        result.append({Line::Total, tr("Total da Espécie: "), {pecas(species.pecas), kg(species.peso, 2)}, false});
    }
    // The grand total is the only Summary line and is framed. It is appended even when there are
    // no species, so the list is never empty.
    result.append({Line::Summary, tr("Total Geral"), {pecas(data_.pecas), kg(data_.peso, 3)}, true});
    return result;
}

QList<WeighingReport::Line> WeighingReport::syntheticLines() const
{
    auto pecas = [](double value) { return tr("Peças") + QLatin1Char(' ') + formatReportNumber(value, 0); };
    auto kg = [](double value) { return tr("Kg") + QLatin1Char(' ') + formatReportNumber(value, 3); };
    QList<Line> result;
    for (const WeighingSpeciesGroup &species : data_.species) {
        result.append(speciesHeader(species));
        for (const WeighingProductGroup &product : species.products) {
            result.append(productHeader(product));
            // Here the quality rows are the detail lines themselves, each with its pieces and
            // kilograms. Without the break no row is printed, and the product shows only its
            // total.
            if (data_.quebraQualidade)
                for (const WeighingQualityRow &row : product.rows)
                    result.append({Line::Detail, tr("Qualidade:") + QLatin1Char(' ') + row.descricaoQualidade,
                                   {pecas(row.pecas), kg(row.peso)}, false});
            result.append({Line::Total, tr("Total Produto:"), {pecas(product.pecas), kg(product.peso)}, false});
        }
        result.append({Line::Total, tr("Total Espécie:"), {pecas(species.pecas), kg(species.peso)}, false});
    }
    result.append({Line::Summary, tr("Total Geral:"), {pecas(data_.pecas), kg(data_.peso)}, true});
    return result;
}

struct WeighingReport::Geometry {
    QRectF page;
    QFont titleFont = reportFont(13, true);
    QFont fieldFont = reportFont(9);
    QFont bodyFont = reportFont(8);
    QFont boldFont = reportFont(8, true);
    double gap = 0;
    double lineHeight = 0;
    double logoHeight = 0;
    double headerHeight = 0;
    double footerHeight = 0;
    double bodyTop = 0;
    int linesPerPage = 1;
    double detailIndent = 0; // where the weight lines start
    double indent = 0;       // where the other lines start
    double rightMargin = 0;  // right of the value columns
    double columnWidth = 0;
};

WeighingReport::Geometry WeighingReport::geometry(const QPagedPaintDevice &device) const
{
    Geometry g;
    g.page = pageRect(device);
    // The metrics are taken against the device, so heights come out in the same units as the page
    // rectangle they are laid out in.
    const QFontMetricsF titleMetrics(g.titleFont, &device);
    const QFontMetricsF fieldMetrics(g.fieldFont, &device);
    const QFontMetricsF bodyMetrics(g.bodyFont, &device);
    g.gap = mm(device, 1.5);
    // A body line is the font height plus half a gap of spacing.
    g.lineHeight = bodyMetrics.height() + g.gap / 2;
    g.logoHeight = mm(device, 15);
    // The header is the taller of logo and title, then three rows of fields (six fields in two
    // columns), each a field height plus half a gap, then one gap. paint() draws the rule under
    // the header at exactly this height.
    g.headerHeight = std::max(g.logoHeight, titleMetrics.height()) + 3 * (fieldMetrics.height() + g.gap / 2) + g.gap;
    g.footerHeight = fieldMetrics.height() + g.gap;
    g.bodyTop = g.headerHeight + g.gap;
    const double bodyBottom = g.page.height() - g.footerHeight - g.gap;
    // This counts the whole lines that fit between header and footer, at least one even on a page
    // too small for any. E.g. a body from 200 to 1100 units with lines of 20 gives 45 lines per
    // page.
    g.linesPerPage = std::max(1, int((bodyBottom - g.bodyTop) / g.lineHeight));
    g.detailIndent = mm(device, 4);
    g.indent = mm(device, 1);
    g.rightMargin = mm(device, 1);
    g.columnWidth = mm(device, 38);
    return g;
}

QList<WeighingReport::BodyText> WeighingReport::bodyLayout(const QPagedPaintDevice &device) const
{
    const Geometry g = geometry(device);
    const QFontMetricsF bodyMetrics(g.bodyFont, &device);
    // The weight lines wrap to the width they are drawn in: from their indent to the page's edge.
    const QList<Line> body = lines(bodyMetrics, g.page.width() - g.detailIndent);
    QList<BodyText> result;
    for (int i = 0; i < body.size(); ++i) {
        const Line &line = body.at(i);
        const int page = i / g.linesPerPage;
        const double y = g.bodyTop + (i % g.linesPerPage) * g.lineHeight;
        const QRectF row(0, y, g.page.width(), g.lineHeight);
        // Weight lines use the regular font and the deeper indent; every other kind is bold at the
        // shallow indent.
        const QFont &font = line.kind == Line::Detail ? g.bodyFont : g.boldFont;
        const double indent = line.kind == Line::Detail ? g.detailIndent : g.indent;
        // The left text spans the whole row from its indent, and the value columns are drawn over
        // its right part.
        result.append({page, row.adjusted(indent, 0, 0, 0), font, int(Qt::AlignLeft | Qt::AlignVCenter), line.left});
        for (int c = 0; c < line.values.size(); ++c) {
            // Columns are packed against the right margin, with the last value rightmost. E.g.
            // page width 1000, margin 10, column width 200 and three values: value 2 ends at 990,
            // value 1 at 790 and value 0 at 590, each rectangle starting one column width to the
            // left of its end.
            const double right = g.page.width() - g.rightMargin - (line.values.size() - 1 - c) * g.columnWidth;
            result.append({page, QRectF(right - g.columnWidth, y, g.columnWidth, g.lineHeight), font,
                           int(Qt::AlignRight | Qt::AlignVCenter), line.values.at(c)});
        }
    }
    return result;
}

void WeighingReport::paint(QPainter &painter, QPagedPaintDevice &device)
{
    const Geometry g = geometry(device);
    const QRectF &page = g.page;
    const QFontMetricsF titleMetrics(g.titleFont, &device);
    const QFontMetricsF fieldMetrics(g.fieldFont, &device);
    const QFontMetricsF bodyMetrics(g.bodyFont, &device);
    const double gap = g.gap;
    const double logoHeight = g.logoHeight;
    const double headerHeight = g.headerHeight;
    const double footerHeight = g.footerHeight;

    const QList<Line> body = lines(bodyMetrics, page.width() - g.detailIndent);
    const QList<BodyText> texts = bodyLayout(device);
    // The line count is rounded up to whole pages, at least one. E.g. 91 lines at 45 per page give
    // 3 pages.
    const int pages = std::max(1, int((body.size() + g.linesPerPage - 1) / g.linesPerPage));
    QLocale locale = QLocale::c();

    const QStringList fields = {
        tr("Ordem de Produção:") + QLatin1Char(' ') + QString::number(data_.ordemProducao),
        tr("Procedência:") + QLatin1Char(' ') + data_.procedencia,
        tr("Data:") + QLatin1Char(' ') + data_.data.toString(QStringLiteral("dd/MM/yyyy")),
        tr("Placa:") + QLatin1Char(' ') + data_.placa,
        tr("Total Estimado:") + QLatin1Char(' ') + formatReportNumber(data_.quantidade, 3),
        tr("N. Certificado:") + QLatin1Char(' ') + data_.numeroCertificado,
    };

    // This index into texts is shared across the page loop. Texts come in ascending page order, so
    // each page consumes the run carrying its number and leaves `next` at the first text of the
    // following page.
    qsizetype next = 0;
    for (int pageIndex = 0; pageIndex < pages; ++pageIndex) {
        // The device starts on its first page, so a new page is requested only before the second
        // and later ones.
        if (pageIndex > 0)
            device.newPage();
        // Page header: logo, title, the six fields in two columns.
        double titleLeft = 0;
        // Without a logo the title starts at the left edge.
        if (!Logotipo.isNull()) {
            const QImage logo = Logotipo.scaledToHeight(int(logoHeight), Qt::SmoothTransformation);
            painter.drawImage(QPointF(0, 0), logo);
            titleLeft = logo.width() + gap;
        }
        painter.setFont(g.titleFont);
        painter.drawText(QRectF(titleLeft, 0, page.width() - titleLeft, std::max(logoHeight, titleMetrics.height())),
                         Qt::AlignVCenter | Qt::AlignLeft, title());
        painter.setFont(g.fieldFont);
        // Field rows start half a gap below the title band. i / 2 picks the row and i % 2 the half
        // of the page, so fields 0, 2 and 4 form the left column.
        double y = std::max(logoHeight, titleMetrics.height()) + gap / 2;
        for (int i = 0; i < fields.size(); ++i) {
            const double x = (i % 2) ? page.width() / 2 : 0;
            painter.drawText(QRectF(x, y + (i / 2) * (fieldMetrics.height() + gap / 2), page.width() / 2, fieldMetrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, fields.at(i));
        }
        painter.drawLine(QPointF(0, headerHeight), QPointF(page.width(), headerHeight));

        // Body lines of this page: frames, then the texts as laid out.
        const int end = std::min<int>(body.size(), (pageIndex + 1) * g.linesPerPage);
        for (int i = pageIndex * g.linesPerPage; i < end; ++i) {
            if (body.at(i).framed)
                painter.drawRect(QRectF(0, g.bodyTop + (i % g.linesPerPage) * g.lineHeight, page.width(), g.lineHeight)
                                     .adjusted(0, 0, -1, -1));
        }
        for (; next < texts.size() && texts.at(next).page == pageIndex; ++next) {
            const BodyText &text = texts.at(next);
            painter.setFont(text.font);
            painter.drawText(text.rect, text.flags, text.text);
        }

        // Page footer.
        const double footerTop = page.height() - footerHeight;
        painter.setFont(g.fieldFont);
        painter.drawLine(QPointF(0, footerTop), QPointF(page.width(), footerTop));
        const QRectF footer(0, footerTop + gap / 2, page.width(), fieldMetrics.height());
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, tr("Mervo - Sistemas Corporativos"));
        painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter,
                         locale.toString(Impressao, QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        // Page numbers count from one, against the total computed before painting began.
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, tr("Página %1 de %2").arg(pageIndex + 1).arg(pages));
    }
    // The page count is recorded so callers can read it through pagesPainted().
    pagesPainted_ = pages;
}

} // namespace mervo
