// The situations the order list derives from a planning table's own situation and the letter of
// its hours history, as the list shows them and as the stale check re-computes them.

#include "production/order_list_statements.h"
#include "tests/production/production_fixture.h"

using namespace mervo;
using namespace mervo::test;

namespace {

struct SituationCase {
    const char *history;  // letter of the newest hours period, "" for none
    bool concluded;       // the planning table was concluded
    const char *table;    // D_SITUACAO_TABELA_PCP (the server's)
    const char *tableShown; // SITUACAO_TABELA_PCP
    const char *order;    // SITUACAO_OP
};

void PrintTo(const SituationCase &c, std::ostream *os)
{
    *os << "history '" << c.history << "'" << (c.concluded ? " concluded" : "");
}

class OrderSituationTest : public ProductionTest, public ::testing::WithParamInterface<SituationCase> {};

TEST_P(OrderSituationTest, DerivedSituationsOverHistoryLetters)
{
    const SituationCase &c = GetParam();
    // Planning table 1003 (order 5006) has no hours history in the demo.
    if (*c.history)
        exec(QStringLiteral("INSERT INTO mervo_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio) "
                            "VALUES (1003, '%1', localtimestamp)")
                 .arg(QLatin1String(c.history)));
    if (c.concluded)
        exec(QStringLiteral("UPDATE mervo_pcp.tabela_pcp SET data_encerramento = current_date WHERE id_tabela_pcp = 1003"));

    DataQuery list;
    OrderListFilter filter;
    filter.idLinhaProducao = 1;
    filter.dataDesossa = QDate::currentDate();
    filter.terminal = QStringLiteral("BALANCA01");
    abrePesagemDesossa(list, filter);
    ASSERT_TRUE(list.Locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 5006));
    EXPECT_EQ(list.FieldByName(QStringLiteral("D_SITUACAO_TABELA_PCP")).toString(), QString::fromUtf8(c.table));
    EXPECT_EQ(list.FieldByName(QStringLiteral("SITUACAO_TABELA_PCP")).toString(), QString::fromUtf8(c.tableShown));
    EXPECT_EQ(list.FieldByName(QStringLiteral("SITUACAO_OP")).toString(), QString::fromUtf8(c.order));
    EXPECT_EQ(list.FieldByName(QStringLiteral("SITUACAO_HISTORICO")).toString(), QString::fromLatin1(c.history));
    // The stale check sees the same situation as the list.
    EXPECT_EQ(situacaoTabelaPcpAtual(1003), QString::fromUtf8(c.tableShown));

    // The situation filter of the industrial lines keeps exactly the ticked situations.
    for (const QString &ticked : {QStringLiteral("Programada"), QStringLiteral("Ativa"), QStringLiteral("Desativada")}) {
        filter.filtraSituacao = true;
        filter.programada = ticked == QLatin1String("Programada") ? ticked : QStringLiteral("X");
        filter.ativa = ticked == QLatin1String("Ativa") ? ticked : QStringLiteral("X");
        filter.desativada = ticked == QLatin1String("Desativada") ? ticked : QStringLiteral("X");
        abrePesagemDesossa(list, filter);
        EXPECT_EQ(list.Locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 5006), ticked == QString::fromUtf8(c.order))
            << ticked.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    HistoryLetters, OrderSituationTest,
    ::testing::Values(SituationCase{"", false, "Programada", "Programada", "Programada"},
                      SituationCase{"A", false, "Iniciada", "Iniciada", "Ativa"},
                      SituationCase{"E", false, "Iniciada", "Iniciada", "Ativa"},
                      SituationCase{"S", false, "Iniciada", "Programada", "Desativada"},
                      SituationCase{"X", false, "Iniciada", "Programada", "Desativada"},
                      SituationCase{"", true, "Concluída", "Concluída", "Concluída"},
                      SituationCase{"A", true, "Concluída", "Concluída", "Ativa"},
                      SituationCase{"S", true, "Concluída", "Concluída", "Desativada"}));

} // namespace
