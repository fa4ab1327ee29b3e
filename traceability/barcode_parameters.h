#pragma once

// The configurable side of label decoding: the barcode parameter sets that say where the box
// number sits in a box label of each length, the company's numbering parameters, and the
// routines that read them. Nothing is cached: every read asks the database again, so a change
// of the parameters counts at the next label.
//
// Each screen that decodes labels owns its own parameter query (the statements differ only in
// their ticket markers):
//     ParametrosCodigoBarras Q_ParametoCodigoBarras(TelaLeitura::Estacao);
//     const NumeroCaixaExtraido n = ExtraiNumeroCaixa(Q_ParametoCodigoBarras, codigo, codigoEmpresaDaLinha);
//     if (!n.aceito()) ... show n.rejeicao
// New box numbers (label generator, returns, automatic quartering):
//     const QString numero = GeraNumeroCaixa(codigoEmpresa, codigoFabricaDaLinha);

#include "traceability/box_number.h"

#include <QSqlRecord>
#include <QString>

namespace mervo {

// The screens that decode labels; each has its own statement text and ticket marker.
enum class TelaLeitura {
    Estacao,         // the weighing station
    EstornoPesagem,  // the weighing reversal form
    Retorno,         // the returns weighing and its reversal
};

// The first row of a barcode parameter query: the item's columns (all of them in `registro`),
// qtd_digitos and posicao read as 0 when there is no row or the value is null.
struct ItemCodigoBarras {
    bool encontrado = false;
    int qtd_digitos = 0;
    int posicao = 0;
    QSqlRecord registro;
};

// A screen's barcode parameter query (`Q_ParametoCodigoBarras`).
class ParametrosCodigoBarras {
public:
    explicit ParametrosCodigoBarras(TelaLeitura tela);

    // Closes the query and reopens it for the items named `coluna_relacionada` of the set whose
    // campo_chave is `campo_chave` (an empty name: every item of the set); returns its first row.
    const ItemCodigoBarras &LocalizaParametros(const QString &coluna_relacionada, int campo_chave);

    // What the query holds since the last LocalizaParametros.
    const ItemCodigoBarras &atual() const { return atual_; }
    TelaLeitura tela() const { return tela_; }
    // The statement text with its ticket marker.
    const QString &statement() const { return statement_; }

private:
    TelaLeitura tela_;
    QString statement_;
    ItemCodigoBarras atual_;
};

// The statement text of a screen's parameter query.
QString statementParametrosCodigoBarras(TelaLeitura tela);

// Box-number parameters of a company (parametro_numero_etiqueta); a company without a row reads
// as imprime_empresa 0 and an empty picture.
struct ParametroNumeroEtiqueta {
    int imprime_empresa = 0;
    QString formato_numero_caixa;
};
ParametroNumeroEtiqueta LeParametroNumeroEtiqueta(int codigoEmpresa);

// Box number extraction (steps 1 to 6): the NUMERO_CAIXA item of the code length's set, widened
// by the CODIGO_FABRICA item when imprime_empresa of `codigoEmpresa` (the company of the
// station's production line; the reversal form passes the connection's company) is 1. A cut of
// the wrong length is refused with "Código de Barras Inválido!". Database errors propagate.
NumeroCaixaExtraido ExtraiNumeroCaixa(ParametrosCodigoBarras &consulta, const QString &codigo, int codigoEmpresa);

// The reader's first look-up of a box label: the NUMERO_CAIXA item alone, without the factory
// code and without the length check.
NumeroCaixaExtraido ExtraiNumeroCaixaSemFabrica(ParametrosCodigoBarras &consulta, const QString &codigo);

// The reversal form's extraction: as ExtraiNumeroCaixa, but a failure while reading the
// parameters or cutting gives "Código de barra inválido !" (shown at size 27 after the error
// sound), and a cut of the wrong length is refused with an empty text (the read ends silently).
struct NumeroCaixaEstorno {
    QString numeroCaixa;
    bool aceito = false;
    QString mensagem; // empty on a silent refusal
    int tamanhoFonte = kTamanhoMensagemEstorno;
};
NumeroCaixaEstorno ExtraiNumeroCaixaEstorno(ParametrosCodigoBarras &consulta, const QString &codigo, int codigoEmpresa);

// The returns forms' normalisation of a typed code: trimmed; unchanged when the manual option
// is off, for "PA", for 16 characters or more, or when the NUMERO_CAIXA item of the set for its
// length has exactly its length; otherwise widened to 16 characters (AlargaEtiquetaManual).
QString NormalizaEtiquetaManual(ParametrosCodigoBarras &consulta, const QString &textoDigitado, bool opcaoManual);

// A new box number for a company: the next MERVO_PCP.SQ_NUMERO_CAIXA in the company's picture,
// and, when its imprime_empresa is 1, `sufixo` in three digits (the line's factory code).
// Raises OperatorError when the sequence cannot be drawn ("Sequence ... não existe!") or the
// suffix does not fit; database errors of the numbering read propagate.
QString GeraNumeroCaixa(int codigoEmpresa, int sufixo);

} // namespace mervo
