#pragma once
// The workstation's current printer used as a text printer ("TSPRN", "PRN"): the text is
// drawn as lines on a page. Drawing needs the windowing toolkit, so the printing floor
// installs the real one; without it the port cannot be opened.

#include "core/replaceable.h"

#include <QStringList>
#include <memory>

namespace mervo {

class ImpressoraDeTexto {
public:
    virtual ~ImpressoraDeTexto() = default;
    // Prints the lines on a page of the printer (empty name: the current printer). Throws
    // std::exception on failure.
    virtual void imprimirLinhas(const QString &impressora, const QStringList &linhas) = 0;
};

Replaceable<std::unique_ptr<ImpressoraDeTexto>> &impressoraDeTextoSlot();

// Prints through the installed text printer (the application's current printer); throws
// std::runtime_error when none is installed.
void imprimirComoTexto(const QString &texto);

} // namespace mervo
