#pragma once
// The current printer as a text printer, drawn with Qt's printing: the lines in a fixed-pitch
// font on pages of the printer (or of a PDF file, for a test or an office without printer).

#include "labels/page_printer.h"

namespace mervo {

class ImpressoraDeTextoQt : public ImpressoraDeTexto {
public:
    // With a file name the pages go to that PDF file instead of a printer.
    explicit ImpressoraDeTextoQt(QString arquivoPdf = QString());
    void imprimirLinhas(const QString &impressora, const QStringList &linhas) override;

private:
    QString arquivoPdf_;
};

// Installs ImpressoraDeTextoQt as the process's text printer.
void instalarImpressoraDeTextoQt();

} // namespace mervo
