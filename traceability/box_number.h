#pragma once

// The box number: how it is cut out of a box label and how a new one is written. Pure text
// work; the database side (parameter sets, numbering per company, the sequence) is in
// barcode_parameters.h, which feeds these routines.
//
// Layout of a box number: the next value of MERVO_PCP.SQ_NUMERO_CAIXA in the company's numeric
// picture (formato_numero_caixa, "00000000" when empty), followed, when the company's
// imprime_empresa is 1, by a three-digit suffix (the line's factory code for labels and
// returns). A reader finds it in a box label at the NUMERO_CAIXA item of the parameter set of
// the label's length, widened by the CODIGO_FABRICA item's length when imprime_empresa is 1.

#include <QString>
#include <QtGlobal>

namespace mervo {

// Operator texts (sources; context "mervo::Etiqueta", as the label kinds' texts).
inline constexpr const char *kCodigoBarrasInvalido = QT_TRANSLATE_NOOP("mervo::Etiqueta", "Código de Barras Inválido!");
inline constexpr const char *kCodigoBarraInvalidoEstorno = QT_TRANSLATE_NOOP("mervo::Etiqueta", "Código de barra inválido !");
inline constexpr int kTamanhoMensagemEstorno = 27;

// Where the box number sits in a code (from the code length's parameter set; 0 and 0 when
// there is none) and how many factory-code digits follow it.
struct PosicaoNumeroCaixa {
    int posicao = 0;              // 1-based start of NUMERO_CAIXA in the trimmed code
    int qtdDigitos = 0;           // NUMERO_CAIXA's length
    int qtdDigitosFabrica = 0;    // CODIGO_FABRICA's length (0 when the set has no such item)
    bool imprimeEmpresa = false;  // the company's box numbers carry the factory code
    bool verificaTamanho = true;  // a cut shorter than asked is refused
};

struct NumeroCaixaExtraido {
    QString numeroCaixa;
    // Not empty: the code is refused with this (source) text.
    QString rejeicao;
    bool aceito() const { return rejeicao.isEmpty(); }
};

// Cuts the box number out of a code (trimmed first): qtdDigitos characters from posicao on,
// plus qtdDigitosFabrica when imprimeEmpresa. A cut that runs past the end of the code is
// shorter than asked and refused with "Código de Barras Inválido!" (unless verificaTamanho is
// off, as in the reader's first look-up). No set (0 and 0) gives an empty box number, which
// matches no lot. A position below 1 or a negative length in the set is refused too.
NumeroCaixaExtraido CortaNumeroCaixa(const QString &codigo, const PosicaoNumeroCaixa &posicao);

// The widening of a text typed in the returns forms, once the parameter set of its length is
// known (qtdDigitosConfigurada: NUMERO_CAIXA's length for that length, 0 when none). See
// NormalizaEtiquetaManual (barcode_parameters.h) for when it applies.
QString AlargaEtiquetaManual(const QString &textoAparado, int qtdDigitosConfigurada);

// A whole number written in a numeric picture as the enterprise system formats numbers: "0" a
// digit always written, "#" a digit written only when significant, "." the decimal point with
// its own placeholders, "," anywhere: thousands grouped with ",", text in quotes and any other
// character copied as written, ";" ends the (positive) section. Digits that find no
// placeholder are written at the first one. An empty picture is "00000000".
QString FormataNumeroCaixa(qint64 sequencial, const QString &formato);

// The box number for a sequence value: the picture, then, when imprimeEmpresa, the suffix in
// three digits. A suffix outside 0..999 cannot be read back in three digits and raises
// OperatorError.
QString MontaNumeroCaixa(qint64 sequencial, const QString &formato, bool imprimeEmpresa, int sufixo);

} // namespace mervo
