#pragma once

// The statements of the order list and what it books: each opens one of the list's queries
// with its parameters bound, or runs one of the list's writes. The window calls them; the
// benchmark calls the refresh statements directly.

#include "db/data_query.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace mervo {

// Parameters of one opening of the order list (Q_PesagemDesossa).
struct OrderListFilter {
    QVariant idLinhaProducao;
    QDate dataDesossa;
    qint64 idLocalProducao = 0;          // LocalProducao
    QString terminal;                    // NomeTerminal
    int controlaProducaoTerminal = 0;    // 1: only the orders assigned to the terminal
    qint64 idProcesso = 0;               // 0: every process
    bool filtraSituacao = false;         // only rows whose SITUACAO_OP is one of the three below
    QString programada = QStringLiteral("X");
    QString ativa = QStringLiteral("X");
    QString desativada = QStringLiteral("X");
};

// Production by location for a company: whether it is on, and the connected user's location
// (-1 when it is on and the user has none; 0 when it is off). Failing look-ups count as "not
// found".
struct ProductionLocation {
    bool usandoLocalProducao = false;
    qint64 localProducao = 0;
};

// The SITUACAO_TABELA_PCP rule over two SQL expressions: the planning table's situation and the
// first letter of its hours history ("Iniciada" without an active or finished history shows as
// "Programada").
QString situacaoTabelaPcpExpression(const QString &tableSituation, const QString &historyLetter);
// The SITUACAO_OP rule over the same two expressions.
QString situacaoOpExpression(const QString &tableSituation, const QString &historyLetter);

// The terminal rule over an SQL expression of the order id: with CONTROLA_PRODUCAO_TERMINAL 1,
// only the orders assigned to the terminal :TERMINAL.
QString condicaoTerminalExpression(const QString &orderId);

void abreLinhas(DataQuery &Q_Linha, const QVariant &versaoControleEstoque);
void abreLinhaPadrao(DataQuery &Q_LinhaPadrao, int empresa);
void abreParametros(DataQuery &Q_Parametros, const QVariant &empresa);
void abreProcessos(DataQuery &Q_Processo, const QVariant &idLinhaProducao);
void abreParametroBalanca(DataQuery &Q_Parametro_Balanca, const QVariant &empresa, const QString &terminal);
void abrePesagemDesossa(DataQuery &Q_PesagemDesossa, const OrderListFilter &filter);
ProductionLocation buscaLocalProducao(const QVariant &empresa);

// The planning table's SITUACAO_TABELA_PCP as the server sees it now (the stale check).
QString situacaoTabelaPcpAtual(const QVariant &idTabelaPcp);

// The description of a manual closing's log row for the order's previous situation.
QString descricaoEncerramentoManual(const QString &situacaoAnterior);

// Manual closing: one log row (LIBERACAO 0, ID_PESAGEM_DESOSSA 0, the operator in USERNAME and
// the releasing account in USUARIO_LIBERACAO) and the order set to "A", both or neither. The
// order's situation is read on the server under a row lock: an order already closed (by another
// terminal, or by an earlier closing this list has not re-read) gets nothing and false.
bool gravaEncerramentoManual(const QVariant &idOrdemProducao, const QString &usuario,
                             const QString &usuarioLiberacao, const QDateTime &quando);

// Ends the order entry of a planning table (its hours stop in situation "E") and commits. Only
// hours that are running on the server are stopped: false, with nothing changed, when the
// entry was finished already.
bool desativaEntradaProducao(const QVariant &idTabelaPcp);

} // namespace mervo
