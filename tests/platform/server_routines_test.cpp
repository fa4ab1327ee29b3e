/*
 * Tests server routines of the pkg_* schemas and the data rules behind the mervo tables through
 * the application's SqlQuery wrapper, against one database shared by the whole suite. Statements
 * without a connection argument go to SqlQuery's default connection. Tests that need a second
 * session open a named connection from TestDatabase and must release their own QSqlDatabase handle
 * before closeConnection. The tests check that session settings, such as the company, permission
 * flags and the scratch key table, belong to each connection. They also check that sequences
 * exist, that raw errors translate to operator messages, that planning-table situations move, and
 * that per-order totals match the weighings across two stations, a truncation and a rollback.
 */
#include "db/sql_query.h"
#include "db/transaction.h"
#include "tests/support/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace mervo;

class ServerRoutinesTest : public ::testing::Test {
protected:
    // One database serves every test in the suite, so tests that change session settings put them
    // back.
    static void SetUpTestSuite() { db_ = new test::TestDatabase(QStringLiteral("routines")); }
    static void TearDownTestSuite() { delete db_; }
    static test::TestDatabase *db_;
};
test::TestDatabase *ServerRoutinesTest::db_ = nullptr;

namespace {
QVariant scalarOn(const QSqlDatabase &db, const QString &statement)
{
    SqlQuery query(statement, db);
    query.exec();
    // First cell of the first row, or a null QVariant when there is no row.
    return query.next() ? query.value(0) : QVariant();
}
} // namespace

TEST_F(ServerRoutinesTest, EachConnectionKeepsItsOwnCompany)
{
    QSqlDatabase other = db_->openConnection(QStringLiteral("other"));
    // Company 7 goes to the default connection and company 3 to the other one; each must read back
    // its own value.
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(:empresa)")).bind(QStringLiteral("empresa"), 7).exec();
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(:empresa)"), other).bind(QStringLiteral("empresa"), 3).exec();
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_empresa()")).toInt(), 7);
    EXPECT_EQ(scalarOn(other, QStringLiteral("SELECT pkg_mervo.get_empresa()")).toInt(), 3);
    // Drops the last handle so closeConnection can remove the connection by name.
    other = QSqlDatabase();
    test::TestDatabase::closeConnection(QStringLiteral("other"));

    // The company survives a transaction that rolls back after it was set before.
    {
        // Opened and never committed. Leaving the block rolls back, and the company set earlier
        // must still be 7.
        Transaction t;
        SqlQuery(QStringLiteral("SELECT 1")).exec();
    }
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_empresa()")).toInt(), 7);
}

TEST_F(ServerRoutinesTest, PermissionFlagsAreNullUntilForbidden)
{
    EXPECT_TRUE(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_no_insert()")).isNull());
    EXPECT_TRUE(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_no_delete()")).isNull());
    // Sets the insert and delete flags and leaves the update flag null.
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_permissoes(1, NULL, 1)")).exec();
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_no_insert()")).toInt(), 1);
    EXPECT_TRUE(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_no_update()")).isNull());
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_no_delete()")).toInt(), 1);
    // Restores all three flags to null, so later tests on the shared connection see the default
    // state.
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_permissoes(NULL, NULL, NULL)")).exec();
}

TEST_F(ServerRoutinesTest, EverySequenceTheModuleDrawsExistsAndAdvances)
{
    const QStringList sequences = {
        "mervo_pcp.sq_arquivos_grf_impressao", "mervo_pcp.sq_controle_parada_producao", "mervo_pcp.sq_lote_entrada",
        "mervo_pcp.sq_lote_entrada_lote_abate", "mervo_pcp.sq_numero_caixa", "mervo_pcp.sq_producao_automatica",
        "Mervo_Pcp.SQ_quarteio", "mervo_pec.sq_entrada_desossa_retorno", "mervo_pec.sq_pesagem_desossa",
        "mervo_pec.sq_pesagem_desossa_log", "mervo_pec.sq_pesagem_desossa_saida_auto",
        "mervo_ven.sq_conta_corrente_produto", "mervo_ven.sq_item_recepcao_produto"};
    // Two consecutive draws must differ by exactly one. This holds for sequences that step by one
    // and that no other session draws from meanwhile.
    for (const QString &sequence : sequences) {
        const QString next = QStringLiteral("SELECT nextval('%1')").arg(sequence);
        const qlonglong first = SqlQuery::scalar(next).toLongLong();
        EXPECT_EQ(SqlQuery::scalar(next).toLongLong(), first + 1) << sequence.toStdString();
    }
}

struct ErrorTranslation {
    const char *raw;
    const char *expected;
};

TEST_F(ServerRoutinesTest, TranslatesRawErrorsIntoOperatorMessages)
{
    // The inputs cover four forms: the driver's full text with DETAIL and suffix, which maps to a
    // generic duplicate message; a not-null violation, which names the column in upper case; a
    // raised message, stripped of its CONTEXT; and an ORA-style code prefix, which is removed.
    const ErrorTranslation cases[] = {
        {"ERROR:  duplicate key value violates unique constraint \"x_pkey\"\nDETAIL:  Key (id)=(1) already exists.(23505) QPSQL: Unable to create query",
         "Registro já cadastrado. Verifique os dados informados."},
        {"ERROR:  null value in column \"peso\" of relation \"t\" violates not-null constraint",
         "Campo obrigatório não informado: PESO."},
        {"ERROR:  Lote bloqueado para consumo!\nCONTEXT:  PL/pgSQL function x line 3 at RAISE", "Lote bloqueado para consumo!"},
        {"ORA-20001: Produto sem estoque", "Produto sem estoque"},
    };
    for (const auto &c : cases) {
        // The parameter is bound under the name "1", matching the :1 placeholder.
        const QString translated = SqlQuery::scalar(QStringLiteral("SELECT pkg_erro.mensagem_erro(:1) AS mensagem"),
                                                    {{QStringLiteral("1"), QString::fromUtf8(c.raw)}})
                                       .toString();
        EXPECT_EQ(translated.toStdString(), c.expected) << c.raw;
    }
}

TEST_F(ServerRoutinesTest, ScratchKeyTableIsPrivateToEachSession)
{
    QSqlDatabase other = db_->openConnection(QStringLiteral("scratch"));
    SqlQuery(QStringLiteral("INSERT INTO mervo.clausula_in (chave, numero) VALUES (99, 1)")).exec();
    SqlQuery(QStringLiteral("INSERT INTO mervo.clausula_in (chave, numero) VALUES (99, 2)"), other).exec();
    SqlQuery(QStringLiteral("DELETE FROM mervo.clausula_in WHERE chave = 99"), other).exec();
    // The other session's insert and delete touch only its own rows, so the default connection
    // still counts exactly one row under key 99.
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM mervo.clausula_in WHERE chave = 99")).toInt(), 1);
    other = QSqlDatabase();
    test::TestDatabase::closeConnection(QStringLiteral("scratch"));
}

TEST_F(ServerRoutinesTest, PlanningTableHoursStartStopAndReportSituations)
{
    db_->exec(QStringLiteral(
        "INSERT INTO mervo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Teste');"
        "INSERT INTO mervo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao) VALUES (1, 1, 'Desossa');"
        "INSERT INTO mervo_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, data_programacao) VALUES (10, 1, current_date)"));
    // Yields the table's situation and the history code separated by "/". An empty history code
    // prints as nothing after the slash.
    const QString situations = QStringLiteral(
        "SELECT concat(pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(10), '/', "
        "pkg_historico_horas_tabela_pcp.situacao_historico(10))");
    EXPECT_EQ(SqlQuery::scalar(situations).toString(), QStringLiteral("Programada/"));
    // Starting with no stop reason moves the table from Programada to Iniciada and records A.
    SqlQuery(QStringLiteral("SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(10, NULL, NULL)")).exec();
    EXPECT_EQ(SqlQuery::scalar(situations).toString(), QStringLiteral("Iniciada/A"));
    // Given a reason and 'E', the call records E while the table stays Iniciada.
    SqlQuery(QStringLiteral("SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(:p_id_tabela_pcp, :p_motivo_parada, 'E')"))
        .bind(QStringLiteral("p_id_tabela_pcp"), 10)
        .bind(QStringLiteral("p_motivo_parada"), QStringLiteral("Produção Finalizada"))
        .exec();
    EXPECT_EQ(SqlQuery::scalar(situations).toString(), QStringLiteral("Iniciada/E"));
}

TEST_F(ServerRoutinesTest, SuitesGetTheirOwnDatabases)
{
    // Lives for this test only, and its database is separate from the suite's.
    test::TestDatabase second(QStringLiteral("second"));
    QSqlDatabase secondConnection = second.connection();
    SqlQuery(QStringLiteral("INSERT INTO mervo.mervo_session (name, c_value, n_value) VALUES ('*BDE*X', 'only here', 1)"),
             secondConnection)
        .exec();
    EXPECT_NE(second.name(), db_->name());
    EXPECT_EQ(scalarOn(secondConnection, QStringLiteral("SELECT count(*) FROM mervo.mervo_session")).toInt(), 1);
    // The row written to the second database is absent from the suite's own database.
    EXPECT_EQ(scalarOn(db_->connection(), QStringLiteral("SELECT count(*) FROM mervo.mervo_session")).toInt(), 0);
}

namespace {

// Orders whose registered figures, as the database keeps them, differ from their weighings
// counted one by one (empty when they all agree).
QStringList figurasDivergentes(const QSqlDatabase &db)
{
    // The FULL JOIN lists orders present on only one side, and IS DISTINCT FROM treats the
    // resulting nulls as a difference. Total rows are kept only when their sums are nonzero, so an
    // order netting to zero matches an order with no weighings. A weighing with no weight counts
    // in qtde but adds 0 to peso. Each divergent order appears once, as "order: qtde/peso <>
    // qtde/peso".
    SqlQuery q(QStringLiteral(
                   "SELECT concat(coalesce(t.id_ordem_producao, w.id_ordem_producao), ': ', t.qtde, '/', t.peso, ' <> ', "
                   "              w.qtde, '/', w.peso)\n"
                   "  FROM (SELECT id_ordem_producao, sum(qtde) AS qtde, sum(peso) AS peso\n"
                   "          FROM mervo_pec.pesagem_desossa_total GROUP BY id_ordem_producao\n"
                   "        HAVING sum(qtde) <> 0 OR sum(peso) <> 0) t\n"
                   "  FULL JOIN (SELECT id_ordem_producao, count(*) AS qtde, coalesce(sum(peso), 0) AS peso\n"
                   "               FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao IS NOT NULL\n"
                   "              GROUP BY id_ordem_producao) w ON w.id_ordem_producao = t.id_ordem_producao\n"
                   " WHERE t.qtde IS DISTINCT FROM w.qtde OR t.peso IS DISTINCT FROM w.peso"),
               db);
    q.exec();
    QStringList orders;
    while (q.next())
        orders.append(q.value(0).toString());
    return orders;
}

} // namespace

TEST_F(ServerRoutinesTest, TheOrdersRegisteredFiguresFollowEveryChangeToTheirWeighings)
{
    QSqlDatabase main = db_->connection();
    SqlQuery(QStringLiteral("INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao) VALUES (990071), (990072), (990073)"), main).exec();
    // A second station, on a server process that adds to another row of the same order.
    const int parcela = scalarOn(main, QStringLiteral("SELECT pg_backend_pid() % 16")).toInt();
    QStringList names;
    QSqlDatabase other;
    // Opens up to 40 connections until one's remainder differs from the main one. Every name
    // opened is kept, so each connection can be closed at the end.
    for (int i = 0; i < 40 && !other.isValid(); ++i) {
        names.append(QStringLiteral("estacao_%1").arg(i));
        QSqlDatabase candidate = db_->openConnection(names.last());
        if (scalarOn(candidate, QStringLiteral("SELECT pg_backend_pid() % 16")).toInt() != parcela)
            other = candidate;
    }
    ASSERT_TRUE(other.isValid());
    const QString insert = QStringLiteral("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, "
                                          "numero, peso) VALUES %1");
    const struct {
        const char *what;
        bool onOther;
        QString statement;
    } steps[] = {
        {"several orders in one statement, one weighing of none", false,
         insert.arg(QStringLiteral("(990001, 990071, 1, 10.5), (990002, 990071, 2, 11.25), (990003, 990072, 1, 9), (990004, NULL, 3, 3), (990005, 990073, 2, NULL)"))},
        {"another station on the same order", true, insert.arg(QStringLiteral("(990006, 990071, 3, 12.125), (990007, 990072, 2, 8.5)"))},
        {"a weight corrected", false, QStringLiteral("UPDATE mervo_pec.pesagem_desossa SET peso = 20 WHERE id_pesagem_desossa = 990006")},
        {"a weighing moved to another order", true,
         QStringLiteral("UPDATE mervo_pec.pesagem_desossa SET id_ordem_producao = 990073 WHERE id_pesagem_desossa = 990001")},
        {"a weighing given an order", false,
         QStringLiteral("UPDATE mervo_pec.pesagem_desossa SET id_ordem_producao = 990072 WHERE id_pesagem_desossa = 990004")},
        {"a change that moves no figure", true, QStringLiteral("UPDATE mervo_pec.pesagem_desossa SET usuario = 'X' WHERE id_pesagem_desossa > 990000")},
        {"another station's weighings reversed", false,
         QStringLiteral("DELETE FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa IN (990006, 990007)")},
        {"the last weighings of an order reversed", true,
         QStringLiteral("DELETE FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = 990072")},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        // Steps alternate between the two stations. After each one, every order's totals must
        // equal its weighings.
        SqlQuery(step.statement, step.onOther ? other : main).exec();
        EXPECT_EQ(figurasDivergentes(main), QStringList());
    }
    // Order 990073 ends with two weighings: 990005, which has no weight, and 990001, which was
    // moved in.
    EXPECT_EQ(scalarOn(main, QStringLiteral("SELECT sum(qtde) FROM mervo_pec.pesagem_desossa_total "
                                            "WHERE id_ordem_producao = 990073"))
                  .toInt(),
              2);

    // Two stations booking on one order at once: neither waits for the other's commit.
    db_->exec(QStringLiteral("BEGIN"));
    SqlQuery(insert.arg(QStringLiteral("(990008, 990071, 4, 5)")), main).exec();
    SqlQuery(QStringLiteral("SET lock_timeout = '2s'"), other).exec();
    // With a two-second lock timeout, being blocked by main would make this insert fail, so the
    // call must not throw.
    EXPECT_NO_THROW(SqlQuery(insert.arg(QStringLiteral("(990009, 990071, 5, 6)")), other).exec());
    db_->exec(QStringLiteral("ROLLBACK"));
    // The rollback removes main's row and keeps the other station's committed row, and the totals
    // must still match.
    EXPECT_EQ(figurasDivergentes(main), QStringList());

    // Emptied at once (and put back).
    db_->exec(QStringLiteral("BEGIN"));
    // Inside the open transaction, TRUNCATE … CASCADE must leave no total rows either. A new
    // insert must then start the totals again.
    db_->exec(QStringLiteral("TRUNCATE mervo_pec.pesagem_desossa CASCADE"));
    EXPECT_EQ(scalarOn(main, QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa_total")).toInt(), 0);
    SqlQuery(insert.arg(QStringLiteral("(990010, 990071, 1, 4.5)")), main).exec();
    EXPECT_EQ(figurasDivergentes(main), QStringList());
    db_->exec(QStringLiteral("ROLLBACK"));
    // The rollback restores every weighing and total as they stood before the truncation.
    EXPECT_EQ(figurasDivergentes(main), QStringList());

    other = QSqlDatabase();
    // Closes every station opened, including the candidates that were passed over.
    for (const QString &name : names)
        test::TestDatabase::closeConnection(name);
}
