#pragma once

// Look-ups of the carcass checks for the destination market that other screens call too: the
// slaughter lot's declassification, the quartering of a box, and the origins a production
// order accepts. Each runs its own statement on the calling thread's connection.

#include <QString>
#include <QtGlobal>

namespace mervo {

// The market(s) among the order's destinations for which the slaughter lot is declassified
// (server function mervo_pec.desclassifica_destino_abate); empty when it is not.
QString DesclassificaDestinoAbate(qint64 id_lote_abate, qint64 id_ordem_producao);

// True when no lot with this box number has a quartering with a slaughter record.
bool EtiquetaSemQuarteio(const QString &numero_caixa);

// True when the production line checks the origin of the raw material read
// (ATIVAR_VALIDACAO_PROCEDENCIA = 1).
bool ValidacaoProcedenciaAtiva(qint64 id_linha_producao);

// True when the origin is among those allowed for the production order.
bool ProcedenciaPermitidaOP(qint64 id_ordem_producao, qint64 id_destino_abate);

// The trimmed acronyms of the origins allowed for the production order, joined by commas;
// empty when none is.
QString ListaProcedenciasOP(qint64 id_ordem_producao);

// The trimmed acronym of a destination (or origin); empty when there is none.
QString SiglaDestino(qint64 id_destino_abate);

} // namespace mervo
