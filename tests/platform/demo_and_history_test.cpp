/*
 * Runs the platform's demo loader and history generator as outside scripts against throwaway
 * databases in the test cluster, then checks what they left with single-value SQL probes. run
 * starts a script with the cluster's connection arguments and gives back its exit code and merged
 * output. scalar opens a short-lived named QPSQL connection as a chosen login, reads the first
 * column of the first row, and removes the connection again. FreshDatabase creates a database
 * named from a prefix and the process id when built and drops it when destroyed, so each test
 * works on its own data. The demo test checks the loaded plant and which logins work; the history
 * test checks that one seed gives identical weighings in two databases.
 */
#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace mervo;

namespace {
// MERVO_SOURCE_DIR is read from the environment and the relative path, which starts with a slash,
// is appended to it as is.
QString script(const QString &relative) { return qEnvironmentVariable("MERVO_SOURCE_DIR") + relative; }

QStringList connectionArgs(const QString &database)
{
    // The host is the cluster's socket directory rather than a host name, so every script connects
    // through the local socket as postgres to the given database.
    return {QStringLiteral("-h"), test::TestCluster::socketDir(), QStringLiteral("-p"),
            QString::number(test::TestCluster::port()), QStringLiteral("-U"), QStringLiteral("postgres"),
            QStringLiteral("-d"), database};
}

int run(const QString &program, const QStringList &args, QString *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    // Waits at most 300000 ms, five minutes; merged channels put error text into the same output
    // that failing tests print.
    process.waitForFinished(300000);
    if (output) *output = QString::fromUtf8(process.readAll());
    return process.exitCode();
}

QVariant scalar(const QString &database, const QString &statement, const QString &user = QStringLiteral("postgres"),
                const QString &password = QString())
{
    // One fixed connection name, so calls must not overlap. The inner block destroys db before
    // removeDatabase, which Qt needs to remove a connection that is no longer in use.
    const QString name = QStringLiteral("probe");
    QVariant result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(test::TestCluster::socketDir());
        db.setPort(test::TestCluster::port());
        db.setUserName(user);
        db.setPassword(password);
        db.setDatabaseName(database);
        if (db.open()) {
            QSqlQuery q(db);
            // On a failed open or an empty result the QVariant stays invalid, which the
            // wrong-password check below relies on.
            if (q.exec(statement) && q.next()) result = q.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

class FreshDatabase {
public:
    explicit FreshDatabase(const QString &prefix)
        : name_(QStringLiteral("%1_%2").arg(prefix).arg(QCoreApplication::applicationPid()))
    {
        test::TestCluster::adminExec(QStringLiteral("CREATE DATABASE %1").arg(name_));
    }
    // Destructors still run when an ASSERT returns from the test, so the database is dropped after
    // a failure too.
    ~FreshDatabase() { test::TestCluster::dropDatabase(name_); }
    const QString &name() const { return name_; }

private:
    QString name_;
};
} // namespace

TEST(DemoData, LoadsTodaysPlantAndOperatorsCanLogIn)
{
    FreshDatabase db(QStringLiteral("demo"));
    QString output;
    // The same load is run twice on purpose, and every count below is taken after the second run.
    ASSERT_EQ(run(script(QStringLiteral("/platform/database/demo/load-demo")), connectionArgs(db.name()), &output), 0)
        << output.toStdString();
    // Loading again changes nothing.
    ASSERT_EQ(run(script(QStringLiteral("/platform/database/demo/load-demo")), connectionArgs(db.name()), &output), 0)
        << output.toStdString();
    EXPECT_EQ(scalar(db.name(), QStringLiteral("SELECT count(*) FROM mervo_fis.empresa")).toInt(), 2);
    EXPECT_EQ(scalar(db.name(), QStringLiteral("SELECT count(DISTINCT tipo_processo) FROM mervo_pcp.linha_producao")).toInt(), 4);
    // Orders are dated current_date, so the demo must create them for the day it is loaded.
    EXPECT_GT(scalar(db.name(), QStringLiteral("SELECT count(*) FROM mervo_pcp.ordem_producao WHERE data = current_date")).toInt(), 0);
    // Each table's situation is worked out by a database function; exactly six tables must come
    // out as Iniciada.
    EXPECT_EQ(scalar(db.name(), QStringLiteral("SELECT count(*) FROM mervo_pcp.tabela_pcp t WHERE "
                                               "pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(t.id_tabela_pcp) = 'Iniciada'"))
                  .toInt(),
              6);
    // The confirmation's orders: one piece left on 5301, 5302 from a reception, 5303 concluded.
    EXPECT_EQ(scalar(db.name(), QStringLiteral("SELECT concat_ws('|', (SELECT count(*) FROM mervo_pec.pesagem_desossa "
                                               "WHERE id_ordem_producao = 5301), (SELECT id_recepcao_produto FROM "
                                               "mervo_pcp.ordem_producao WHERE id_ordem_producao = 5302), (SELECT "
                                               "situacao FROM mervo_pcp.tabela_pcp WHERE id_tabela_pcp = 1302))"))
                  .toString(),
              QStringLiteral("2|9201|C"));
    // An operator logs in with its own password and session_user confirms who connected; with a
    // wrong password scalar returns an invalid QVariant, as the next line expects.
    EXPECT_EQ(scalar(db.name(), QStringLiteral("SELECT session_user::text"), QStringLiteral("operador"),
                     QStringLiteral("desossa"))
                  .toString(),
              QStringLiteral("operador"));
    EXPECT_FALSE(scalar(db.name(), QStringLiteral("SELECT 1"), QStringLiteral("operador"), QStringLiteral("errada")).isValid());
    // The demo operators prove who they are and hold no rights; the application login holds
    // them, with the role password.
    EXPECT_EQ(scalar(db.name(), QStringLiteral("SELECT string_agg(concat_ws(':', r, pg_has_role(r, 'mervo_user', 'MEMBER'), "
                                               "pg_has_role(r, 'mervo_operador', 'MEMBER')), ',' ORDER BY r) "
                                               "FROM unnest(ARRAY['aprendiz', 'balanceiro', 'operador', 'supervisor']) r"))
                  .toString(),
              QStringLiteral("aprendiz:f:t,balanceiro:f:t,operador:f:t,supervisor:f:t"));
    // Logged in as the application role with its role password, the weighing count must equal the
    // one postgres sees.
    EXPECT_EQ(scalar(db.name(), QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa"), QStringLiteral("mervo_app"),
                     QStringLiteral("papel-desossa"))
                  .toInt(),
              scalar(db.name(), QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa")).toInt());
}

TEST(HistoryGenerator, SameSeedGivesTheSameHistory)
{
    FreshDatabase first(QStringLiteral("hist_a"));
    FreshDatabase second(QStringLiteral("hist_b"));
    // Row count plus an md5 over each weighing's order, number and weight in id order, so two
    // databases match only if they hold the same weighings in the same order.
    const QString fingerprint = QStringLiteral(
        "SELECT concat(count(*), ':', md5(string_agg(concat(id_ordem_producao, '/', numero, '/', peso), ',' "
        "ORDER BY id_pesagem_desossa))) FROM mervo_pec.pesagem_desossa");
    // The last pass of the loop leaves the second database's demo count here, and it is checked
    // against the first's fingerprint.
    int demoWeighings = 0; // the demo plant's own weighings, before the history
    for (const FreshDatabase *db : {&first, &second}) {
        QString output;
        ASSERT_EQ(run(script(QStringLiteral("/platform/database/demo/load-demo")), connectionArgs(db->name()), &output), 0);
        demoWeighings = scalar(db->name(), QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa")).toInt();
        // Both databases get 3000 weighings from seed 7, so their contents can differ only if
        // generation depends on something other than the seed.
        ASSERT_EQ(run(script(QStringLiteral("/platform/database/history/generate-history")),
                      QStringList{QStringLiteral("--weighings"), QStringLiteral("3000"), QStringLiteral("--seed"),
                                  QStringLiteral("7")} + connectionArgs(db->name()),
                      &output),
                  0)
            << output.toStdString();
    }
    const QString a = scalar(first.name(), fingerprint).toString();
    // For example, with 50 demo weighings the fingerprint must start with 3050 and a colon.
    EXPECT_TRUE(a.startsWith(QString::number(demoWeighings + 3000) + u':')) << a.toStdString();
    EXPECT_EQ(a, scalar(second.name(), fingerprint).toString());
    // Every weighing belongs to an existing order line.
    EXPECT_EQ(scalar(first.name(), QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa p WHERE NOT EXISTS "
                                                  "(SELECT 1 FROM mervo_pcp.ordem_producao o WHERE o.id_ordem_producao = p.id_ordem_producao)"))
                  .toInt(),
              0);
    // The orders' registered figures the database keeps include the demo's and the history's
    // weighings (the generator writes the history with triggers off).
    EXPECT_EQ(scalar(first.name(),
                     QStringLiteral("SELECT count(*) FROM (SELECT id_ordem_producao, sum(qtde) AS qtde, sum(peso) AS peso "
                                    "FROM mervo_pec.pesagem_desossa_total GROUP BY id_ordem_producao) t "
                                    "FULL JOIN (SELECT id_ordem_producao, count(*) AS qtde, coalesce(sum(peso), 0) AS peso "
                                    "FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao IS NOT NULL "
                                    "GROUP BY id_ordem_producao) w USING (id_ordem_producao) "
                                    "WHERE t.qtde IS DISTINCT FROM w.qtde OR t.peso IS DISTINCT FROM w.peso"))
                  .toInt(),
              0);
}
