#pragma once

// The statements the station opens when it is shown: its orders, its scales, the company's
// parameters, the addresses, the operator's permissions, and the few single values it reads.
// Each binds its values; none writes but the key table fill.

#include "db/data_query.h"
#include "production/order_handover.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace mervo {

// Q_OrdemProducao: the started orders of the line and day that this terminal may book.
void abreOrdemProducao(DataQuery &Q_OrdemProducao, const OrdemEstacao &ordem, int empresa, int controlaProducaoTerminal);
// qryBalanca: the terminal's scales, default first, with INDICE the 0-based rank of the item's
// port (serial port, or IP:port) among the terminal's distinct ports.
void abreBalancas(DataQuery &qryBalanca, int empresa, const QString &terminal);
void abreParametros(DataQuery &Q_Parametros, int empresa);
void abreParametrosVendas(DataQuery &Q_ParametrosVendas, int empresa);
void abreParametroNumeroEtiqueta(DataQuery &Q_ParametroNumeroEtiqueta, int empresa);
void abreEnderecamento(DataQuery &Q_Enderecamento, const QVariant &codigoAlmoxarifado);
// The operator's row is matched by user name without regard to case.
void abreFuncionario(DataQuery &Q_Funcionario, const QString &usuario);

// A company parameter of MERVO_PCP.PARAMETROS read as a number: blank or failing reads as 0.
int parametroProducao(const QString &coluna, int empresa);
// habilitado_ue of MERVO_PEC.PARAMETROS for the company is 1.
bool verifica_habilitado_ue(int empresa);
// The next box number of the order: its highest weighing NUMERO + 1, or 1.
double proximoNumeroCarcaca(const QVariant &idOrdemProducao);
// The order has weighings at the user's production location (0: any location).
bool ordemTemPesagens(const QVariant &idOrdemProducao, qint64 localProducao);
// Decimals of a scale item's weights (the item's, else the terminal's); 2 when neither is set.
int decimaisBalanca(const QVariant &idParametroBalancaItem);
// The weight of the order's newest weighing; null without weighings.
QVariant ultimaPesagemDaOrdem(const QVariant &idOrdemProducao);
// Q_EtiquetasMaterial: the label layouts of the materials of the products weighed on the
// order, returned lots included.
QList<QVariant> layoutsEtiquetasMaterial(const QVariant &idOrdemProducao);
// Refills a key of the session's key table (by default 33) with the station's label layouts
// (emptied first): the destination's, the materials', the line's.
void preencheLayoutsEstacao(double fpLayout, const QList<QVariant> &layoutsMaterial, const QVariant &layoutLinha,
                            int chave = 33);

} // namespace mervo
