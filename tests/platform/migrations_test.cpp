#include "db/sql_query.h"
#include "tests/support/test_database.h"

#include <QCoreApplication>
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

MigrateRun runMigrate(const QString &database)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(qEnvironmentVariable("MERVO_SOURCE_DIR") + QStringLiteral("/platform/database/migrate"),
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
