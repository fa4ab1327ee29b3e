#include "reports/weighing_report.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace mervo {

namespace {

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
        if (!line.isEmpty() && metrics.horizontalAdvance(line + item) > width) {
            result.append(line);
            line.clear();
        }
        line += item;
    }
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
    return {Line::Group, tr("Espécie:") + QLatin1Char(' ') + species.descricaoEspecie, {}, true};
}

WeighingReport::Line WeighingReport::productHeader(const WeighingProductGroup &product)
{
    return {Line::Group, tr("Produto:") + QLatin1Char(' ') + product.codigoProduto + QStringLiteral(" - ") + product.descricaoProduto,
            {}, false};
}

QList<WeighingReport::Line> WeighingReport::lines(const QFontMetricsF &metrics, double width) const
{
    return data_.sintetico ? syntheticLines() : analyticLines(metrics, width);
}

QList<WeighingReport::Line> WeighingReport::analyticLines(const QFontMetricsF &metrics, double width) const
{
    auto pecas = [](double value) { return tr("Peças") + QLatin1Char(' ') + formatReportNumber(value, 2); };
    auto kg = [](double value, int decimals) { return tr("Kg") + QLatin1Char(' ') + formatReportNumber(value, decimals); };
    QList<Line> result;
    for (const WeighingSpeciesGroup &species : data_.species) {
        result.append(speciesHeader(species));
        for (const WeighingProductGroup &product : species.products) {
            result.append(productHeader(product));
            for (const WeighingQualityRow &row : product.rows) {
                for (const QString &text : wrapWeights(row.pesos, metrics, width))
                    result.append({Line::Detail, text, {}, false});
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

void WeighingReport::paint(QPainter &painter, QPagedPaintDevice &device)
{
    const QRectF page = pageRect(device);
    const QFont titleFont = reportFont(13, true);
    const QFont fieldFont = reportFont(9);
    const QFont bodyFont = reportFont(8);
    const QFont boldFont = reportFont(8, true);
    const QFontMetricsF titleMetrics(titleFont, &device);
    const QFontMetricsF fieldMetrics(fieldFont, &device);
    const QFontMetricsF bodyMetrics(bodyFont, &device);
    const double gap = mm(device, 1.5);
    const double lineHeight = bodyMetrics.height() + gap / 2;
    const double logoHeight = mm(device, 15);
    const double headerHeight = std::max(logoHeight, titleMetrics.height()) + 3 * (fieldMetrics.height() + gap / 2) + gap;
    const double footerHeight = fieldMetrics.height() + gap;
    const double bodyTop = headerHeight + gap;
    const double bodyBottom = page.height() - footerHeight - gap;
    const int linesPerPage = std::max(1, int((bodyBottom - bodyTop) / lineHeight));

    const QList<Line> body = lines(bodyMetrics, page.width());
    const int pages = std::max(1, int((body.size() + linesPerPage - 1) / linesPerPage));
    QLocale locale = QLocale::c();

    const QStringList fields = {
        tr("Ordem de Produção:") + QLatin1Char(' ') + QString::number(data_.ordemProducao),
        tr("Procedência:") + QLatin1Char(' ') + data_.procedencia,
        tr("Data:") + QLatin1Char(' ') + data_.data.toString(QStringLiteral("dd/MM/yyyy")),
        tr("Placa:") + QLatin1Char(' ') + data_.placa,
        tr("Total Estimado:") + QLatin1Char(' ') + formatReportNumber(data_.quantidade, 3),
        tr("N. Certificado:") + QLatin1Char(' ') + data_.numeroCertificado,
    };

    for (int pageIndex = 0; pageIndex < pages; ++pageIndex) {
        if (pageIndex > 0)
            device.newPage();
        // Page header: logo, title, the six fields in two columns.
        double titleLeft = 0;
        if (!Logotipo.isNull()) {
            const QImage logo = Logotipo.scaledToHeight(int(logoHeight), Qt::SmoothTransformation);
            painter.drawImage(QPointF(0, 0), logo);
            titleLeft = logo.width() + gap;
        }
        painter.setFont(titleFont);
        painter.drawText(QRectF(titleLeft, 0, page.width() - titleLeft, std::max(logoHeight, titleMetrics.height())),
                         Qt::AlignVCenter | Qt::AlignLeft, title());
        painter.setFont(fieldFont);
        double y = std::max(logoHeight, titleMetrics.height()) + gap / 2;
        for (int i = 0; i < fields.size(); ++i) {
            const double x = (i % 2) ? page.width() / 2 : 0;
            painter.drawText(QRectF(x, y + (i / 2) * (fieldMetrics.height() + gap / 2), page.width() / 2, fieldMetrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, fields.at(i));
        }
        painter.drawLine(QPointF(0, headerHeight), QPointF(page.width(), headerHeight));

        // Body lines of this page.
        y = bodyTop;
        const int end = std::min<int>(body.size(), (pageIndex + 1) * linesPerPage);
        for (int i = pageIndex * linesPerPage; i < end; ++i, y += lineHeight) {
            const Line &line = body.at(i);
            const QRectF row(0, y, page.width(), lineHeight);
            painter.setFont(line.kind == Line::Detail ? bodyFont : boldFont);
            if (line.framed)
                painter.drawRect(row.adjusted(0, 0, -1, -1));
            const double indent = line.kind == Line::Detail ? mm(device, 4) : mm(device, 1);
            painter.drawText(row.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, line.left);
            const double columnWidth = mm(device, 38);
            for (int c = 0; c < line.values.size(); ++c) {
                const double right = page.width() - mm(device, 1) - (line.values.size() - 1 - c) * columnWidth;
                painter.drawText(QRectF(right - columnWidth, y, columnWidth, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                                 line.values.at(c));
            }
        }

        // Page footer.
        const double footerTop = page.height() - footerHeight;
        painter.setFont(fieldFont);
        painter.drawLine(QPointF(0, footerTop), QPointF(page.width(), footerTop));
        const QRectF footer(0, footerTop + gap / 2, page.width(), fieldMetrics.height());
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, tr("Mervo - Sistemas Corporativos"));
        painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter,
                         locale.toString(Impressao, QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, tr("Página %1 de %2").arg(pageIndex + 1).arg(pages));
    }
    pagesPainted_ = pages;
}

} // namespace mervo
