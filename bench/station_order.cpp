/*
 * Builds the order that the order list gives a terminal. A query finds the order's production
 * line, and the line list must contain that line. Today's list for that line and terminal must
 * then contain the order, and the current rows of both lists become the result.
 */
#include "bench/station_order.h"

#include "db/data_query.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "production/order_list_statements.h"

#include <QDate>

namespace mervo::bench {

namespace {
QString S(const char *text) { return QString::fromUtf8(text); }
} // namespace

std::optional<OrdemEstacao> ordemDoDia(qint64 idOrdem, const QString &terminal, QString &erro)
{
    const QVariant linha = SqlQuery::scalar(S("SELECT /*bench*/ t.id_linha_producao FROM mervo_pcp.ordem_producao o\n"
                                              "  JOIN mervo_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp\n"
                                              " WHERE o.id_ordem_producao = :id"),
                                            {{S("id"), idOrdem}});
    DataQuery Q_Linha;
    abreLinhas(Q_Linha, BuscaConfiguracao(S("versao_controle_estoque")));
    if (!Q_Linha.Locate(S("ID_LINHA_PRODUCAO"), linha)) {
        erro = S("the order's line is not in the list");
        return std::nullopt;
    }
    OrderListFilter filtro;
    filtro.idLinhaProducao = linha;
    // The date is read once and stored in both the filter and the result, so the list and the
    // returned order agree on it.
    filtro.dataDesossa = QDate::currentDate();
    filtro.terminal = terminal;
    DataQuery Q_PesagemDesossa;
    abrePesagemDesossa(Q_PesagemDesossa, filtro);
    if (!Q_PesagemDesossa.Locate(S("ID_ORDEM_PRODUCAO"), idOrdem)) {
        erro = S("order %1 is not in today's list").arg(idOrdem);
        return std::nullopt;
    }
    OrdemEstacao ordem;
    // Both rows are taken from where the successful Locate calls left each query's current record.
    ordem.ordem = Q_PesagemDesossa.recordBuffer().current;
    ordem.linha = Q_Linha.recordBuffer().current;
    ordem.dataDesossa = filtro.dataDesossa;
    ordem.nomeTerminal = filtro.terminal;
    return ordem;
}

} // namespace mervo::bench
