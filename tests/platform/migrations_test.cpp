#include "db/sql_query.h"
#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QTemporaryDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace mervo;

namespace {
struct MigrateRun {
    int exitCode;
    QString output;
};

MigrateRun runMigrate(const QString &database,
                      const QString &script = qEnvironmentVariable("MERVO_SOURCE_DIR") + QStringLiteral("/platform/database/migrate"))
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(script,
                  {QStringLiteral("-h"), test::TestCluster::socketDir(), QStringLiteral("-p"),
                   QString::number(test::TestCluster::port()), QStringLiteral("-U"), QStringLiteral("postgres"),
                   QStringLiteral("-d"), database});
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// A fingerprint of every column, sequence, index and routine, to compare two states.
QString schemaFingerprint(const QString &database)
{
    const QString name = QStringLiteral("fingerprint");
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(test::TestCluster::socketDir());
        db.setPort(test::TestCluster::port());
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(database);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        q.exec(QStringLiteral(
            "SELECT md5(string_agg(x, ',' ORDER BY x)) FROM ("
            " SELECT table_schema||'.'||table_name||'.'||column_name||':'||data_type x FROM information_schema.columns"
            "  WHERE table_schema LIKE 'mervo%' UNION ALL"
            " SELECT schemaname||'.'||indexname FROM pg_indexes WHERE schemaname LIKE 'mervo%' UNION ALL"
            " SELECT sequence_schema||'.'||sequence_name FROM information_schema.sequences UNION ALL"
            " SELECT routine_schema||'.'||routine_name FROM information_schema.routines WHERE routine_schema LIKE 'pkg%'"
            ") s"));
        q.next();
        result = q.value(0).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}
} // namespace

class MigrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        name_ = QStringLiteral("migr_%1").arg(QCoreApplication::applicationPid());
        test::TestCluster::adminExec(QStringLiteral("CREATE DATABASE %1").arg(name_));
    }
    void TearDown() override { test::TestCluster::dropDatabase(name_); }
    QString name_;
};

TEST_F(MigrationTest, BuildsAnEmptyDatabaseAndASecondRunChangesNothing)
{
    const MigrateRun first = runMigrate(name_);
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    const QString afterFirst = schemaFingerprint(name_);

    const MigrateRun second = runMigrate(name_);
    ASSERT_EQ(second.exitCode, 0) << second.output.toStdString();
    EXPECT_TRUE(second.output.contains(QStringLiteral("(0 applied)"))) << second.output.toStdString();
    EXPECT_EQ(schemaFingerprint(name_), afterFirst);
}

TEST_F(MigrationTest, RefusesADatabaseNewerThanItKnows)
{
    ASSERT_EQ(runMigrate(name_).exitCode, 0);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("newer"));
        db.setHostName(test::TestCluster::socketDir());
        db.setPort(test::TestCluster::port());
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(name_);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("INSERT INTO mervo.versao_esquema (versao, arquivo) VALUES (999, '999_futuro.sql')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    const QString before = schemaFingerprint(name_);

    const MigrateRun run = runMigrate(name_);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.output.contains(QStringLiteral("newer than this release knows"))) << run.output.toStdString();
    EXPECT_EQ(schemaFingerprint(name_), before);
}

// An installation of the release before operator tickets, whose operator is a member of the
// application role (without inheriting it) and has history: the migration takes the membership
// away and leaves the login, its password and the history as they were.
TEST_F(MigrationTest, ExistingOperatorsLoseTheApplicationRoleButKeepTheirLoginAndHistory)
{
    // The earlier release: the migrate script with the migrations up to 013.
    QTemporaryDir release;
    ASSERT_TRUE(release.isValid());
    const QString source = qEnvironmentVariable("MERVO_SOURCE_DIR") + QStringLiteral("/platform/database");
    ASSERT_TRUE(QDir(release.path()).mkdir(QStringLiteral("migrations")));
    ASSERT_TRUE(QFile::copy(source + QStringLiteral("/migrate"), release.filePath(QStringLiteral("migrate"))));
    for (const QString &file : QDir(source + QStringLiteral("/migrations")).entryList({QStringLiteral("*.sql")})) {
        if (file.left(3).toInt() <= 13)
            ASSERT_TRUE(QFile::copy(source + QStringLiteral("/migrations/") + file,
                                    release.filePath(QStringLiteral("migrations/") + file)));
    }
    const MigrateRun earlier = runMigrate(name_, release.filePath(QStringLiteral("migrate")));
    ASSERT_EQ(earlier.exitCode, 0) << earlier.output.toStdString();

    const QString name = QStringLiteral("migr_antigo_operador");
    const QString password = QStringLiteral("Antigo#Op1");
    test::TestCluster::adminExec(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') "
                                                "THEN CREATE ROLE %1 LOGIN; END IF; END $$").arg(name));
    test::TestCluster::adminExec(QStringLiteral("ALTER ROLE %1 WITH LOGIN NOINHERIT PASSWORD '%2'").arg(name, password));
    test::TestCluster::adminExec(QStringLiteral("REVOKE mervo_operador FROM %1").arg(name));
    test::TestCluster::adminExec(QStringLiteral("GRANT mervo_user TO %1").arg(name));
    const QString connection = QStringLiteral("migr_admin");
    auto admin = [&](const QString &statement) {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
        return query.next() ? query.value(0).toString() : QString();
    };
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(test::TestCluster::socketDir());
        db.setPort(test::TestCluster::port());
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(name_);
        ASSERT_TRUE(db.open());
    }
    admin(QStringLiteral("INSERT INTO mervo_pec.pesagem_desossa_log (id_pesagem_desossa_log, id_pesagem_desossa, data, "
                         "username, descricao, liberacao, id_ordem_producao) "
                         "VALUES (960001, 0, current_date, '%1', 'ENCERRAMENTO MANUAL', 0, 5004)").arg(name.toUpper()));

    const MigrateRun now = runMigrate(name_);
    ASSERT_EQ(now.exitCode, 0) << now.output.toStdString();

    EXPECT_EQ(admin(QStringLiteral("SELECT concat_ws('|', pg_has_role('%1', 'mervo_user', 'MEMBER'), "
                                   "pg_has_role('%1', 'mervo_operador', 'MEMBER'), "
                                   "(SELECT rolcanlogin FROM pg_roles WHERE rolname = '%1'))").arg(name)),
              QStringLiteral("f|t|t"));
    EXPECT_EQ(admin(QStringLiteral("SELECT concat_ws('|', username, descricao) FROM mervo_pec.pesagem_desossa_log "
                                   "WHERE id_pesagem_desossa_log = 960001")),
              name.toUpper() + QStringLiteral("|ENCERRAMENTO MANUAL"));
    {
        QSqlDatabase::database(connection, false).close();
    }
    QSqlDatabase::removeDatabase(connection);

    // The same password still logs in; it opens no table and gives a ticket.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(test::TestCluster::socketDir());
        db.setPort(test::TestCluster::port());
        db.setUserName(name);
        db.setPassword(password);
        db.setDatabaseName(name_);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        EXPECT_FALSE(QSqlQuery(db).exec(QStringLiteral("SET ROLE mervo_user")));
        EXPECT_FALSE(QSqlQuery(db).exec(QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa")));
        QSqlQuery ticket(db);
        EXPECT_TRUE(ticket.exec(QStringLiteral("SELECT pkg_mervo.emite_bilhete()")) && ticket.next())
            << ticket.lastError().text().toStdString();
        ticket = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}
