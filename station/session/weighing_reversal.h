#pragma once

// Taking a weighing back: the station's reversal record, the look-ups that fill it and the
// reversal itself, which undoes what the deboning entry statement booked - the deboning records
// of the box with their stock movements and links, a composite lot's consumption, an automatic
// quartering - and returns the consumed lot to stock, in one transaction of its own that also
// writes the trace of who reversed what, where and when.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QSqlRecord;

namespace mervo::estacao {

// The station's own reversal record (the label generator has a job record of the same name in
// its own namespace; the two never meet).
enum class TTipoEstorno { ETIQUETA = 0, ULTIMA_PESAGEM = 1 };

struct TEtiqueta {
    TTipoEstorno tipoEstorno = TTipoEstorno::ETIQUETA;
    QString CodigoBarras;
    qint32 flagProdutoComposto = 0;
    double idLoteEntrada = 0;
    QString especieMovimento;
    QString numeroCaixa;
    QString tipoMovimento;
    double peso = 0;
    double idParametroLote = 0;
    double quantidade = 0;
    double idLinhaProducao = 0;
    double codigoAlmoxarifado = 0;
    double sequencialProduto = 0;
    qint32 flagDesossa = 0;
    double idQuarteio = 0;
    double idPesagemDesossa = 0;
    QString codigoProduto;
    QString descricaoProduto;
    QString numeroLote;
    QDate dataProducao;
    double pesoBruto = 0;
    double taraTotal = 0;
    bool ConfimadoEstorno = false;
};

// Empties every field but tipoEstorno and dataProducao.
void LimparEtiqueta(TEtiqueta &etiqueta);

} // namespace mervo::estacao

namespace mervo {

// Where a reversal was asked for; the trace keeps it.
enum class OrigemEstorno {
    UltimaPesagem, // the last-weighing key (F10)
    Janela,        // the label reversal window, one box or label
    Gancheira,     // a hook, box by box
};

// The newest deboning record of an order and place of production (a record without place
// counts as place 0), with its lot's box number and quartering.
struct UltimoPeso {
    qint64 idPesagemDesossa = 0;
    QString etiquetaRastreabilidade;
    QString numeroCaixa;
    qint64 idLoteEntrada = 0;
};
std::optional<UltimoPeso> Q_UltimoPeso(const QVariant &idOrdemProducao, const QVariant &idLocalProducao);

// The hook a box number (or a label printed as one) belongs to; empty when none.
QString Q_VerificaEtqGancheira(const QString &numeroCaixa);
// The box numbers of a hook's lots.
QStringList Q_EtiquetasGancheira(const QString &idGancheira);

// The reversal record of a deboning record, filled from the record and its own lot (found by
// the record's lot id, whatever the lot's state); nothing when the record does not exist.
std::optional<estacao::TEtiqueta> etiquetaDaPesagem(qint64 idPesagemDesossa);
// The deboning record of an order that booked a box (the newest, when the box was booked more
// than once); 0 when none did.
qint64 pesagemDaCaixa(const QString &numeroCaixa, const QVariant &idOrdemProducao);
// Fills a reversal record from a row that has the columns of the label look-ups
// (etiqueta_rastreabilidade, produto_composto, id_lote_entrada, ..., tara_total).
estacao::TEtiqueta etiquetaDoRegistro(const QSqlRecord &registro);

// The reversal window's look-ups. Q_Etiqueta: the weighing of an order that booked a label and
// its lot (not expedited, not tied to an order item lot) - kind "R" a traceability label, "C" a
// box number; the newest when the label was booked more than once.
std::optional<estacao::TEtiqueta> Q_Etiqueta(const QString &tipoEtiqueta, const QString &etiqueta,
                                             const QVariant &idOrdemProducao);

// Q_EtiquetaGancheira: a hook with its product and its live boxes, summed.
struct EtiquetaGancheira {
    QString idGancheira, codigoProduto, descricao, numeroCaixa, usuarioCriacao;
    QDateTime dataCriacao;
    double quantidade = 0, pesoBruto = 0, taraTotal = 0, pesoLiquido = 0;
};
std::optional<EtiquetaGancheira> Q_EtiquetaGancheira(const QString &etiquetaGancheira);

// The reversal's state: the record being reversed and what the reversal needs of the station.
class EstornoPesagem {
public:
    estacao::TEtiqueta Etiqueta;
    int versaoControleEstoque = 1;
    QString nomeTerminal;
    // The station's totals and its product selection (an automatically quartered product is
    // selected again after its reversal).
    std::function<void()> AtualizaGrids;
    std::function<void(const QString &codigoProduto)> selecionaProduto;

    enum class Resultado {
        NaoConfirmado, // ConfimadoEstorno false: nothing done
        Estornado,
        JaEstornado, // the record no longer exists: reversed already, nothing done
    };
    // Performs the reversal the record describes when it is confirmed, in one transaction that
    // ends with its commit; the station's record is emptied in every case. A database error
    // undoes the whole reversal and reaches the caller.
    Resultado estornarEtiquetas(estacao::TEtiqueta etiqueta, OrigemEstorno origem);

    // What each of the reversal's parts would touch; the reversal itself runs them.
    struct Plano {
        bool recreditaComposto = false;
        bool estornaQuarteio = false;
        bool produtoQuarteioAutomatico = false;
    };
    Plano planeja(const estacao::TEtiqueta &etiqueta) const;
};

// The slaughter register and side of a traceability label (characters 2 to 14 and 15); null
// when they are not numbers.
QVariant registroAbateDaEtiqueta(const QString &codigoBarras);
QVariant bandaDaEtiqueta(const QString &codigoBarras);

} // namespace mervo
