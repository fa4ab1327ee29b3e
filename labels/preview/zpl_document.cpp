/*
 * Scans printer command text from the first ^XA, one command at a time, and turns commands that
 * place fields, boxes and barcodes into elements of a DocumentoZpl. Later commands read local
 * state set by earlier ones: ^LH offsets each ^FO/^FT, ^CF and ^A set the font of the next text
 * field, ^BY and a barcode command shape the next ^FD, and ^FS clears the per-field settings. Each
 * command that is neither drawn nor in the no-drawing set is recorded once.
 */
#include "labels/preview/zpl_document.h"

#include <QSet>

namespace mervo {

namespace {

// Commands that change nothing a preview shows.
const QSet<QString> kSemDesenho = {
    QStringLiteral("XA"), QStringLiteral("XZ"), QStringLiteral("CI"), QStringLiteral("PQ"), QStringLiteral("PR"),
    QStringLiteral("MD"), QStringLiteral("MM"), QStringLiteral("MN"), QStringLiteral("MT"), QStringLiteral("PO"),
    QStringLiteral("LS"), QStringLiteral("FX"), QStringLiteral("FS"), QStringLiteral("SD"), QStringLiteral("JU"),
    QStringLiteral("LR"), QStringLiteral("PM"),
};

// Gives the argument at the index as a whole number, or the default when that argument is absent
// or not a number. For example, ("10", "x") gives 10 at index 0 and the default at index 1.
int inteiro(const QStringList &partes, int indice, int padrao)
{
    if (indice >= partes.size())
        return padrao;
    bool ok = false;
    const int valor = partes.at(indice).trimmed().toInt(&ok);
    return ok ? valor : padrao;
}

QString texto(const QStringList &partes, int indice, const QString &padrao)
{
    if (indice >= partes.size() || partes.at(indice).trimmed().isEmpty())
        return padrao;
    return partes.at(indice).trimmed();
}

} // namespace

DocumentoZpl lerZpl(const QString &entrada)
{
    DocumentoZpl documento;
    // Text before the first ^XA (any case) is ignored; without one the document stays empty.
    const qsizetype inicio = entrada.indexOf(QStringLiteral("^XA"), 0, Qt::CaseInsensitive);
    if (inicio < 0)
        return documento;
    int origemX = 0, origemY = 0;   // ^LH
    int campoX = 0, campoY = 0;     // ^FO
    int fonteAltura = 30, fonteLargura = 0; // ^CF
    int campoFonteAltura = -1, campoFonteLargura = -1;
    int modulo = 2, alturaBarras = 10;       // ^BY
    bool haBarra = false;
    ElementoZpl barra;
    auto desconhecido = [&documento](const QString &comando) {
        if (!documento.comandosDesconhecidos.contains(comando))
            documento.comandosDesconhecidos.append(comando);
    };

    qsizetype i = inicio;
    while (i < entrada.size()) {
        const QChar marca = entrada.at(i);
        if (marca != u'^' && marca != u'~') {
            ++i;
            continue;
        }
        if (i + 2 >= entrada.size())
            break;
        // Character by character: a string's upper case may be longer than the string ("ß").
        const QString comando = QString(entrada.at(i + 1).toUpper()) + entrada.at(i + 2).toUpper();
        qsizetype fim = i + 3;
        // Field data runs up to ^FS; everything else up to the next command.
        if (comando == QStringLiteral("FD")) {
            // Carets and commas before ^FS belong to the data, so ^FDA^B^FS keeps "A^B"; a ^FD
            // without ^FS takes the rest of the text.
            fim = entrada.indexOf(QStringLiteral("^FS"), i + 3, Qt::CaseInsensitive);
            if (fim < 0)
                fim = entrada.size();
        } else {
            while (fim < entrada.size() && entrada.at(fim) != u'^' && entrada.at(fim) != u'~')
                ++fim;
        }
        const QString argumentos = entrada.mid(i + 3, fim - (i + 3));
        const QString limpos = QString(argumentos).remove(u'\r').remove(u'\n');
        const QStringList partes = limpos.split(u',');
        i = fim;

        if (comando == QStringLiteral("XZ"))
            break;
        if (comando == QStringLiteral("LH")) {
            origemX = inteiro(partes, 0, 0);
            origemY = inteiro(partes, 1, 0);
        } else if (comando == QStringLiteral("PW")) {
            documento.larguraPontos = inteiro(partes, 0, 0);
        } else if (comando == QStringLiteral("LL")) {
            documento.comprimentoPontos = inteiro(partes, 0, 0);
        } else if (comando == QStringLiteral("FO") || comando == QStringLiteral("FT")) {
            // ^FT is treated like ^FO: both set the field's top-left corner offset by the ^LH
            // origin, so ^LH10,20 then ^FO5,5 gives 15,25.
            campoX = origemX + inteiro(partes, 0, 0);
            campoY = origemY + inteiro(partes, 1, 0);
        } else if (comando == QStringLiteral("CF")) {
            // Index 0 is the font name, which the preview ignores; an absent height or width keeps
            // the previous value.
            fonteAltura = inteiro(partes, 1, fonteAltura);
            fonteLargura = inteiro(partes, 2, fonteLargura);
        } else if (comando.at(0) == u'A' && comando != QStringLiteral("AF")) {
            // ^Afo,h,w: the font letter is the second character; arguments follow it.
            campoFonteAltura = inteiro(partes, 1, fonteAltura);
            // A missing width becomes 0, and the text field then falls back to the ^CF width,
            // since only a positive field width overrides it.
            campoFonteLargura = inteiro(partes, 2, 0);
        } else if (comando == QStringLiteral("BY")) {
            modulo = inteiro(partes, 0, modulo);
            alturaBarras = inteiro(partes, 2, alturaBarras);
        } else if (comando == QStringLiteral("BC") || comando == QStringLiteral("BE")) {
            // ^BCo,h,f / ^BEo,h,f: orientation, bar height, the human-readable line.
            haBarra = true;
            // Each barcode command starts from a fresh element so nothing carries over from an
            // earlier barcode; the module width is the one ^BY set last.
            barra = ElementoZpl{};
            barra.tipo = comando == QStringLiteral("BC") ? ElementoZpl::Tipo::Codigo128 : ElementoZpl::Tipo::Ean13;
            barra.altura = inteiro(partes, 1, alturaBarras);
            barra.legivel = texto(partes, 2, QStringLiteral("Y")).toUpper() == QStringLiteral("Y");
            barra.modulo = modulo;
        } else if (comando == QStringLiteral("BQ")) {
            haBarra = true;
            barra = ElementoZpl{};
            barra.tipo = ElementoZpl::Tipo::QrCode;
            // The third argument of ^BQ is the magnification, 2 when absent, used as the module
            // scale.
            barra.modulo = inteiro(partes, 2, 2);
            barra.legivel = false;
        } else if (comando == QStringLiteral("BX")) {
            haBarra = true;
            barra = ElementoZpl{};
            barra.tipo = ElementoZpl::Tipo::DataMatrix;
            barra.modulo = inteiro(partes, 1, modulo);
            barra.legivel = false;
        } else if (comando == QStringLiteral("GB")) {
            ElementoZpl caixa;
            caixa.tipo = ElementoZpl::Tipo::Caixa;
            caixa.x = campoX;
            caixa.y = campoY;
            // Width and height are raised to at least the thickness, so ^GB0,0,3 yields a 3-by-3
            // box that the renderer fills solid.
            caixa.espessura = inteiro(partes, 2, 1);
            caixa.largura = qMax(inteiro(partes, 0, 1), caixa.espessura);
            caixa.altura = qMax(inteiro(partes, 1, 1), caixa.espessura);
            documento.elementos.append(caixa);
        } else if (comando == QStringLiteral("FD")) {
            ElementoZpl elemento;
            // A barcode command since the last ^FS turns this field into that barcode; without one
            // the field is text.
            if (haBarra) {
                elemento = barra;
                elemento.dados = argumentos;
                if (elemento.tipo == ElementoZpl::Tipo::QrCode) {
                    // "QA,data": error correction and input mode before the comma.
                    const qsizetype virgula = argumentos.indexOf(u',');
                    // Only a comma within the first four characters is taken as the mode prefix,
                    // so "QA,123" gives "123" while "12345,6" is kept whole.
                    if (virgula >= 0 && virgula <= 3)
                        elemento.dados = argumentos.mid(virgula + 1);
                }
            } else {
                elemento.tipo = ElementoZpl::Tipo::Texto;
                elemento.altura = campoFonteAltura > 0 ? campoFonteAltura : fonteAltura;
                elemento.largura = campoFonteLargura > 0 ? campoFonteLargura : fonteLargura;
                elemento.dados = argumentos;
            }
            elemento.x = campoX;
            elemento.y = campoY;
            documento.elementos.append(elemento);
        } else if (comando == QStringLiteral("FS")) {
            // ^FS ends the field: the barcode and the ^A font apply to one field only, while ^CF
            // and ^BY persist.
            haBarra = false;
            campoFonteAltura = campoFonteLargura = -1;
        } else if (!kSemDesenho.contains(comando)) {
            // The name keeps its mark, so ~JA and ^JA are listed separately.
            desconhecido(marca + comando);
        }
    }
    return documento;
}

} // namespace mervo
