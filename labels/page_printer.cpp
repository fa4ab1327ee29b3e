/*
 * Splits text into lines and prints them through the text printer installed in a process-wide
 * slot, throwing when none is installed.
 */
#include "labels/page_printer.h"

#include "labels/cups_spooler.h"

#include <QRegularExpression>
#include <stdexcept>

namespace mervo {

Replaceable<std::unique_ptr<ImpressoraDeTexto>> &impressoraDeTextoSlot()
{
    static Replaceable<std::unique_ptr<ImpressoraDeTexto>> slot;
    return slot;
}

void imprimirComoTexto(const QString &texto)
{
    ImpressoraDeTexto *impressora = impressoraDeTextoSlot().installed().get();
    if (!impressora)
        throw std::runtime_error("no text printer installed");
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = texto.split(quebra);
    // A final line break leaves an empty last part; dropping it prints "a\n" as one line, not two.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    impressora->imprimirLinhas(impressoraAtual(), linhas);
}

} // namespace mervo
