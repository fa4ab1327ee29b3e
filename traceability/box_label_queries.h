#pragma once

// The look-ups of the box-label check that need nothing of the station but the values handed
// in: a box's hook, a lot already deboned, a lot's block history, the order line's SIF, a box's
// quartering, a lot's reception type and the raw-material rules of the planning tables. Each
// runs its own statement on the calling thread's connection; database errors propagate.
//
//     if (const QString gancheira = GancheiraDaCaixa(numeroCaixa); !gancheira.isEmpty()) ...
//     if (LoteJaPesadoNaDesossa(idLoteEntrada)) ... "Etiqueta já lida na Desossa!"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace mervo {

// Q_VerificaEtqGancheira: the hook of a lot with this box number (empty when none has one).
QString GancheiraDaCaixa(const QString &numeroCaixa);

// Q_VerificaPesagem: a deboning record consumed the lot.
bool LoteJaPesadoNaDesossa(qint64 idLoteEntrada);

// Q_HistoricoBloqueioLoteEntrada: the newest block still in force on a lot, with the messages
// the block history composes for a single box and for a box inside a pallet. Nothing when the
// history has no such block.
struct BloqueioLoteEntrada {
    QString MENSAGEM_ERRO;
    QString MENSAGEM_ERRO_PALLET;
};
std::optional<BloqueioLoteEntrada> HistoricoBloqueioLoteEntrada(qint64 idLoteEntrada);

// The SIF of an order line (`sif` of mervo_pcp.ordem_producao of that planning table), trimmed;
// empty when the line has none.
QString SifOrdemProducao(const QVariant &idOrdemProducao, const QVariant &idTabelaPcp);

// The quartering of a box: the lots with the box number joined to their quartering, or, when no
// lot of that number was quartered, the lots alone (no carcass, no side). The first row, newest
// lot first; nothing when no lot has the number.
struct QuarteioCaixa {
    qint64 id_lote_entrada = 0;
    qint64 id_carcaca_pesagem = 0; // 0 without a carcass weighing
    QString banda;                 // the quartering's side ("1", "2"); empty without one
    int sobra_producao = 0;        // the lot parameter's leftover mark
};
std::optional<QuarteioCaixa> QuarteioDaCaixa(const QString &numeroCaixa);

// `tipo_recepcao` of the goods reception a lot entered by, when that reception has traced
// items ("R": a traced reception of carcasses); empty otherwise.
QString TipoRecepcaoLote(qint64 idLoteEntrada);

// Is the product raw material of an active order of the line on the day? With the company's
// production control on, the planning table must also be started and running ("A" or "E").
bool ProdutoMateriaPrimaOPAtiva(const QVariant &codigoProduto, const QVariant &idLinhaProducao, const QDate &data);

// Does the order line of the product in the planning table ask for leftover raw material?
bool ProdutoMateriaPrimaSobra(const QVariant &idTabelaPcp, const QVariant &codigoProduto);

// `data_abate` of the first home-market destination (nothing when there is none).
std::optional<int> DataAbateMercadoInterno();

} // namespace mervo
