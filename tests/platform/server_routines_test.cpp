#include "db/sql_query.h"
#include "db/transaction.h"
#include "tests/support/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace mervo;

class ServerRoutinesTest : public ::testing::Test {
protected:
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
    return query.next() ? query.value(0) : QVariant();
}
} // namespace

TEST_F(ServerRoutinesTest, EachConnectionKeepsItsOwnCompany)
{
    QSqlDatabase other = db_->openConnection(QStringLiteral("other"));
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(:empresa)")).bind(QStringLiteral("empresa"), 7).exec();
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(:empresa)"), other).bind(QStringLiteral("empresa"), 3).exec();
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_empresa()")).toInt(), 7);
    EXPECT_EQ(scalarOn(other, QStringLiteral("SELECT pkg_mervo.get_empresa()")).toInt(), 3);
    other = QSqlDatabase();
    test::TestDatabase::closeConnection(QStringLiteral("other"));

    // The company survives a transaction that rolls back after it was set before.
    {
        Transaction t;
        SqlQuery(QStringLiteral("SELECT 1")).exec();
    }
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_empresa()")).toInt(), 7);
}

TEST_F(ServerRoutinesTest, PermissionFlagsAreNullUntilForbidden)
{
    EXPECT_TRUE(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_no_insert()")).isNull());
    EXPECT_TRUE(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_no_delete()")).isNull());
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_permissoes(1, NULL, 1)")).exec();
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_no_insert()")).toInt(), 1);
    EXPECT_TRUE(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_no_update()")).isNull());
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_no_delete()")).toInt(), 1);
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
    const ErrorTranslation cases[] = {
        {"ERROR:  duplicate key value violates unique constraint \"x_pkey\"\nDETAIL:  Key (id)=(1) already exists.(23505) QPSQL: Unable to create query",
         "Registro já cadastrado. Verifique os dados informados."},
        {"ERROR:  null value in column \"peso\" of relation \"t\" violates not-null constraint",
         "Campo obrigatório não informado: PESO."},
        {"ERROR:  Lote bloqueado para consumo!\nCONTEXT:  PL/pgSQL function x line 3 at RAISE", "Lote bloqueado para consumo!"},
        {"ORA-20001: Produto sem estoque", "Produto sem estoque"},
    };
    for (const auto &c : cases) {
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
    const QString situations = QStringLiteral(
        "SELECT concat(pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(10), '/', "
        "pkg_historico_horas_tabela_pcp.situacao_historico(10))");
    EXPECT_EQ(SqlQuery::scalar(situations).toString(), QStringLiteral("Programada/"));
    SqlQuery(QStringLiteral("SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(10, NULL, NULL)")).exec();
    EXPECT_EQ(SqlQuery::scalar(situations).toString(), QStringLiteral("Iniciada/A"));
    SqlQuery(QStringLiteral("SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(:p_id_tabela_pcp, :p_motivo_parada, 'E')"))
        .bind(QStringLiteral("p_id_tabela_pcp"), 10)
        .bind(QStringLiteral("p_motivo_parada"), QStringLiteral("Produção Finalizada"))
        .exec();
    EXPECT_EQ(SqlQuery::scalar(situations).toString(), QStringLiteral("Iniciada/E"));
}

TEST_F(ServerRoutinesTest, SuitesGetTheirOwnDatabases)
{
    test::TestDatabase second(QStringLiteral("second"));
    QSqlDatabase secondConnection = second.connection();
    SqlQuery(QStringLiteral("INSERT INTO mervo.mervo_session (name, c_value, n_value) VALUES ('*BDE*X', 'only here', 1)"),
             secondConnection)
        .exec();
    EXPECT_NE(second.name(), db_->name());
    EXPECT_EQ(scalarOn(secondConnection, QStringLiteral("SELECT count(*) FROM mervo.mervo_session")).toInt(), 1);
    EXPECT_EQ(scalarOn(db_->connection(), QStringLiteral("SELECT count(*) FROM mervo.mervo_session")).toInt(), 0);
}
