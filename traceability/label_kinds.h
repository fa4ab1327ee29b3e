#pragma once

// The kinds of label the module reads and the fixed layouts of those that carry their own
// fields. Pure text work: a code in, a typed reading out, nothing looked up.
//
// The kind is read from the leading characters of the code after trimming:
//   "G"                    hook label, 2 to 16 characters: ID_GANCHEIRA = characters 2 to 16, trimmed
//   "P"                    pallet label: ID_PALLET = characters 2 to the end, a whole number
//   "OP"                   grouped label of a production order, 19 characters:
//                          ID_TABELA_PCP = 3 to 11, CODIGO_PRODUTO = 12 to 19 (digits)
//   "RP"                   grouped label of a goods reception, 19 characters:
//                          ID_RECEPCAO_PRODUTO = 3 to 11, CODIGO_PRODUTO = 12 to 19 (digits)
//   "R", not "RP"          traceability label, 16 characters: ID_REGISTRO_ABATE = 2 to 14
//                          (digits), BANDA = 15 ("1"/"A" side 1, "2"/"B" side 2), TIPO_PECA = 16
//                          (1 to 3); side "0" makes it a box label
//   anything else          box label: its box number comes from the barcode parameter set of its
//                          length (barcode_parameters.h)
// A code of a fixed-layout kind that does not fit its layout (length, letters where digits
// belong) is refused with "Etiqueta Inválida!": read any other way it would name another hook,
// pallet or carcass. Leading characters are compared as written (labels print upper case).

#include <QString>
#include <QtGlobal>

namespace mervo {

enum class TipoEtiqueta {
    Vazia,            // nothing left after trimming
    Gancheira,        // "G"
    Pallet,           // "P"
    AgrupadaOrdem,    // "OP"
    AgrupadaRecepcao, // "RP"
    Rastreabilidade,  // "R" with side 1 or 2
    Caixa,            // any other code, and "R" codes with side "0"
};

// The operator text of a code that does not fit its kind's layout (source text; the screen that
// shows it translates it with QCoreApplication::translate(kContextoEtiqueta, ...)).
inline constexpr const char *kContextoEtiqueta = "mervo::Etiqueta";
inline constexpr const char *kEtiquetaInvalida = QT_TRANSLATE_NOOP("mervo::Etiqueta", "Etiqueta Inválida!");

struct EtiquetaReconhecida {
    TipoEtiqueta tipo = TipoEtiqueta::Vazia;
    // The code as it is read further: trimmed, and for a traceability label with the side
    // "A"/"B" replaced by "1"/"2".
    QString codigo;
    // Not empty: the code does not fit its kind's layout and is refused with this text. `tipo`
    // still tells which kind the leading characters announced.
    QString rejeicao;

    QString ID_GANCHEIRA;            // hook
    qint64 ID_PALLET = 0;            // pallet
    qint64 ID_TABELA_PCP = 0;        // grouped "OP"
    qint64 ID_RECEPCAO_PRODUTO = 0;  // grouped "RP"
    qint64 CODIGO_PRODUTO = 0;       // grouped "OP" and "RP"
    qint64 ID_REGISTRO_ABATE = 0;    // traceability
    int BANDA = 0;                   // traceability: 1 or 2
    int TIPO_PECA = 0;               // traceability: 1 to 3

    bool aceita() const { return rejeicao.isEmpty() && tipo != TipoEtiqueta::Vazia; }
};

// Recognises the kind of a code and decodes its fixed fields.
EtiquetaReconhecida ReconheceEtiqueta(const QString &codigoLido);

// A short English name of the kind, for diagnostics ("hook", "pallet", ...).
QString nomeDoTipo(TipoEtiqueta tipo);

// The code inside one packet of a serial reader: the packet without the reader's start string
// in front and its stop string at the end (the frame splitter keeps both), trimmed.
QString codigoDoPacote(const QString &pacote, const QString &stringInicio, const QString &stringFim);

} // namespace mervo
