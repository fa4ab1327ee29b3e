#pragma once
// One label in the label printer's command language, read for a preview: the commands that
// place text, boxes and barcodes. Commands without a place in the preview are listed, not
// guessed.

#include <QList>
#include <QString>
#include <QStringList>

namespace mervo {

struct ElementoZpl {
    enum class Tipo { Texto, Caixa, Codigo128, Ean13, QrCode, DataMatrix } tipo = Tipo::Texto;
    int x = 0;
    int y = 0;
    // Texto: font height and width in dots; Caixa: width, height and line thickness.
    int altura = 0;
    int largura = 0;
    int espessura = 1;
    // Barcodes: module width (^BY) or magnification, bar height, the human-readable line.
    int modulo = 2;
    bool legivel = true;
    QString dados;
};

struct DocumentoZpl {
    int larguraPontos = 0;    // ^PW (0: not given)
    int comprimentoPontos = 0; // ^LL (0: not given)
    QList<ElementoZpl> elementos;
    QStringList comandosDesconhecidos; // each command the preview does not draw, once
};

// Reads the first label of the text (from ^XA to ^XZ).
DocumentoZpl lerZpl(const QString &texto);

} // namespace mervo
