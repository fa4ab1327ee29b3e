/*
 * Prints lines of text through QPrinter: to a PDF file when one was given, otherwise to the named
 * printer, or to Qt's default printer when the name is empty. Lines are drawn top down in a
 * 10-point monospaced font, and a new page starts when a line would run past the page bottom. A
 * failure to open the printer, start a page or finish throws std::runtime_error.
 */
#include "labels/ui/page_printer_qt.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <stdexcept>

namespace mervo {

ImpressoraDeTextoQt::ImpressoraDeTextoQt(QString arquivoPdf)
    : arquivoPdf_(std::move(arquivoPdf))
{
}

void ImpressoraDeTextoQt::imprimirLinhas(const QString &impressora, const QStringList &linhas)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!arquivoPdf_.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(arquivoPdf_);
    } else if (!impressora.isEmpty()) {
        printer.setPrinterName(impressora);
    }
    printer.setDocName(QStringLiteral("Spooler Document Name"));
    QPainter painter;
    if (!printer.isValid() || !painter.begin(&printer))
        throw std::runtime_error("the printer cannot be opened");
    QFont fonte(QStringLiteral("DejaVu Sans Mono"));
    fonte.setPointSize(10);
    painter.setFont(fonte);
    const QFontMetrics metricas(fonte, &printer);
    const QRect pagina = painter.viewport();
    // y is the baseline of the next line. With ascent 80, descent 20 and page height 1000, a line
    // at y is drawn while y + 20 ≤ 1000.
    int y = metricas.ascent();
    for (const QString &linha : linhas) {
        if (y + metricas.descent() > pagina.height()) {
            if (!printer.newPage())
                throw std::runtime_error("the printer refused a new page");
            y = metricas.ascent();
        }
        painter.drawText(0, y, linha);
        y += metricas.lineSpacing();
    }
    if (!painter.end())
        throw std::runtime_error("the printer did not take the page");
}

void instalarImpressoraDeTextoQt()
{
    impressoraDeTextoSlot().replace(std::make_unique<ImpressoraDeTextoQt>());
}

} // namespace mervo
