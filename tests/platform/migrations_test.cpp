/*
 * Runs the database migrate script as a child process against a fresh database for each test and
 * checks its exit code, its output and the schema it leaves. runMigrate points the script at the
 * test cluster through its socket directory and port as postgres. copyEarlierRelease builds a copy
 * of the script that holds only the migrations up to a given number, so a test can first bring a
 * database to an earlier state and then upgrade it with the current script. schemaFingerprint
 * hashes the schema so that two states can be compared. MigrationTest creates and drops one
 * database named after the process id, and WeighingNumberTest adds a superuser connection that it
 * removes before that drop.
 */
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
// Outcome of one script run: its exit code, and stdout and stderr interleaved as the script wrote
// them.
struct MigrateRun {
    int exitCode;
    QString output;
};

// The default script path is read from MERVO_SOURCE_DIR on every call, so that variable must be
// set. A test that passes an earlier release's copy uses the same flags against the same cluster.
MigrateRun runMigrate(const QString &database,
                      const QString &script = qEnvironmentVariable("MERVO_SOURCE_DIR") + QStringLiteral("/platform/database/migrate"))
{
    QProcess process;
    // Merged channels make the single readAll below return error messages too. Tests print that
    // text when an assertion fails and search it for the script's warnings.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(script,
                  {QStringLiteral("-h"), test::TestCluster::socketDir(), QStringLiteral("-p"),
                   QString::number(test::TestCluster::port()), QStringLiteral("-U"), QStringLiteral("postgres"),
                   QStringLiteral("-d"), database});
    // Gives the whole migration run up to two minutes.
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

// The migrate script of an earlier release: the same script with the migrations up to `last`.
void copyEarlierRelease(const QTemporaryDir &release, int last)
{
    // The release copy has the same layout as the source directory: the script at its root and the
    // .sql files under migrations/.
    const QString source = qEnvironmentVariable("MERVO_SOURCE_DIR") + QStringLiteral("/platform/database");
    // A fatal assertion inside a void helper only returns from the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(QDir(release.path()).mkdir(QStringLiteral("migrations")));
    ASSERT_TRUE(QFile::copy(source + QStringLiteral("/migrate"), release.filePath(QStringLiteral("migrate"))));
    for (const QString &file : QDir(source + QStringLiteral("/migrations")).entryList({QStringLiteral("*.sql")})) {
        // The first three characters of the file name are read as the migration number. With last
        // = 13, "013_…" gives 13 and is copied, while "014_…" is not. A name without a numeric
        // prefix reads as 0 and is always copied.
        if (file.left(3).toInt() <= last)
            ASSERT_TRUE(QFile::copy(source + QStringLiteral("/migrations/") + file,
                                    release.filePath(QStringLiteral("migrations/") + file)));
    }
}

// A fingerprint of every column, sequence, index and routine, to compare two states.
QString schemaFingerprint(const QString &database)
{
    // A fixed connection name. It is declared in the inner block so that every QSqlDatabase handle
    // is destroyed before removeDatabase, which Qt otherwise reports as a connection still in use.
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
        // string_agg is ordered, so the hash does not depend on catalog row order. Columns carry
        // their data type, so a type change alters the hash, but indexes contribute only their
        // names. Columns and indexes are limited to schemas starting with mervo, routines to
        // schemas starting with pkg, and sequences are taken from every schema.
        q.exec(QStringLiteral(
            "SELECT md5(string_agg(x, ',' ORDER BY x)) FROM ("
            " SELECT table_schema||'.'||table_name||'.'||column_name||':'||data_type x FROM information_schema.columns"
            "  WHERE table_schema LIKE 'mervo%' UNION ALL"
            " SELECT schemaname||'.'||indexname FROM pg_indexes WHERE schemaname LIKE 'mervo%' UNION ALL"
            " SELECT sequence_schema||'.'||sequence_name FROM information_schema.sequences UNION ALL"
            " SELECT routine_schema||'.'||routine_name FROM information_schema.routines WHERE routine_schema LIKE 'pkg%'"
            ") s"));
        // The aggregate always yields exactly one row. When nothing matches, md5 of NULL is NULL
        // and the result is an empty string.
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
        // The process id keeps concurrent test processes apart. Tests in one process reuse the
        // same name one after another, which works because TearDown drops the database each time.
        name_ = QStringLiteral("migr_%1").arg(QCoreApplication::applicationPid());
        // The name is not quoted, so PostgreSQL folds it to lower case. "migr_" followed by digits
        // is unaffected.
        test::TestCluster::adminExec(QStringLiteral("CREATE DATABASE %1").arg(name_));
    }
    void TearDown() override { test::TestCluster::dropDatabase(name_); }
    QString name_;
};

// The first run builds the whole schema from an empty database. The second run must apply nothing
// and report "(0 applied)", and the schema fingerprint must stay identical.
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
    // Migrating first creates the version table that the next step writes into.
    ASSERT_EQ(runMigrate(name_).exitCode, 0);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("newer"));
        db.setHostName(test::TestCluster::socketDir());
        db.setPort(test::TestCluster::port());
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(name_);
        ASSERT_TRUE(db.open());
        // Records a version 999, above any shipped migration. The fingerprint covers only
        // structure, so this row alone leaves it unchanged for the comparison below.
        QSqlQuery(db).exec(QStringLiteral("INSERT INTO mervo.versao_esquema (versao, arquivo) VALUES (999, '999_futuro.sql')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    const QString before = schemaFingerprint(name_);

    const MigrateRun run = runMigrate(name_);
    // Exit code 3 is what tells this refusal apart from a successful run.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.output.contains(QStringLiteral("newer than this release knows"))) << run.output.toStdString();
    // The refused run must not have touched the schema.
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
    // Keeps the migrations numbered 13 and below.
    ASSERT_NO_FATAL_FAILURE(copyEarlierRelease(release, 13));
    const MigrateRun earlier = runMigrate(name_, release.filePath(QStringLiteral("migrate")));
    ASSERT_EQ(earlier.exitCode, 0) << earlier.output.toStdString();

    const QString name = QStringLiteral("migr_antigo_operador");
    const QString password = QStringLiteral("Antigo#Op1");
    // Roles are cluster-wide and outlive the dropped database. The DO block therefore tolerates a
    // role left behind by an earlier run of this test.
    test::TestCluster::adminExec(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') "
                                                "THEN CREATE ROLE %1 LOGIN; END IF; END $$").arg(name));
    test::TestCluster::adminExec(QStringLiteral("ALTER ROLE %1 WITH LOGIN NOINHERIT PASSWORD '%2'").arg(name, password));
    // Resets a leftover role to the earlier release's shape: a member of mervo_user only, not of
    // mervo_operador.
    test::TestCluster::adminExec(QStringLiteral("REVOKE mervo_operador FROM %1").arg(name));
    test::TestCluster::adminExec(QStringLiteral("GRANT mervo_user TO %1").arg(name));
    const QString connection = QStringLiteral("migr_admin");
    // Runs a statement on the "migr_admin" connection without opening it, so that connection must
    // already be open when this is called. It returns the first cell, or an empty string when
    // there is no row. A failure is recorded as a non-fatal expectation.
    auto admin = [&](const QString &statement) {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(statement)) << statement.toStdString() << ": " << query.lastError().text().toStdString();
        return query.next() ? query.value(0).toString() : QString();
    };
    {
        // The handle only lives inside this block. The connection stays registered under its name
        // for admin() to fetch.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(test::TestCluster::socketDir());
        db.setPort(test::TestCluster::port());
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(name_);
        ASSERT_TRUE(db.open());
    }
    // A history row whose username is the operator's name in upper case. The migration must leave
    // this row unchanged.
    admin(QStringLiteral("INSERT INTO mervo_pec.pesagem_desossa_log (id_pesagem_desossa_log, id_pesagem_desossa, data, "
                         "username, descricao, liberacao, id_ordem_producao) "
                         "VALUES (960001, 0, current_date, '%1', 'ENCERRAMENTO MANUAL', 0, 5004)").arg(name.toUpper()));

    const MigrateRun now = runMigrate(name_);
    ASSERT_EQ(now.exitCode, 0) << now.output.toStdString();

    // pg_has_role and rolcanlogin print as t or f. "f|t|t" means the role is no longer a member of
    // mervo_user, is now a member of mervo_operador, and can still log in.
    EXPECT_EQ(admin(QStringLiteral("SELECT concat_ws('|', pg_has_role('%1', 'mervo_user', 'MEMBER'), "
                                   "pg_has_role('%1', 'mervo_operador', 'MEMBER'), "
                                   "(SELECT rolcanlogin FROM pg_roles WHERE rolname = '%1'))").arg(name)),
              QStringLiteral("f|t|t"));
    EXPECT_EQ(admin(QStringLiteral("SELECT concat_ws('|', username, descricao) FROM mervo_pec.pesagem_desossa_log "
                                   "WHERE id_pesagem_desossa_log = 960001")),
              name.toUpper() + QStringLiteral("|ENCERRAMENTO MANUAL"));
    {
        // Closes through a temporary handle inside a block, so no handle remains when the
        // connection is removed by name.
        QSqlDatabase::database(connection, false).close();
    }
    QSqlDatabase::removeDatabase(connection);

    // The same password still logs in; it opens no table and gives a ticket.
    {
        // Reconnects under the operator's own name with the password set before the migration.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(test::TestCluster::socketDir());
        db.setPort(test::TestCluster::port());
        db.setUserName(name);
        db.setPassword(password);
        db.setDatabaseName(name_);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        // Now fails because the membership of mervo_user was taken away.
        EXPECT_FALSE(QSqlQuery(db).exec(QStringLiteral("SET ROLE mervo_user")));
        EXPECT_FALSE(QSqlQuery(db).exec(QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa")));
        QSqlQuery ticket(db);
        EXPECT_TRUE(ticket.exec(QStringLiteral("SELECT pkg_mervo.emite_bilhete()")) && ticket.next())
            << ticket.lastError().text().toStdString();
        // Releases the query's result before the connection is closed and removed.
        ticket = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Weighing numbers within an order are unique by the database's own index. A carried-over
// database whose weighings already share numbers is upgraded anyway: the migration names the
// duplicates, keeps them, and refuses a shared number for every weighing written afterwards;
// once the duplicates are cleaned up the full index takes over.
class WeighingNumberTest : public MigrationTest {
protected:
    // Opens the superuser connection only after the base class has created the database. A failed
    // open stops the test.
    void SetUp() override
    {
        MigrationTest::SetUp();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
        db.setHostName(test::TestCluster::socketDir());
        db.setPort(test::TestCluster::port());
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(name_);
        ASSERT_TRUE(db.open());
    }
    void TearDown() override
    {
        // The connection is closed and removed before the base class drops the database that the
        // connection is attached to.
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
        MigrationTest::TearDown();
    }
    // Runs a statement as the superuser; its error text (empty on success).
    QString exec(const QString &statement) const
    {
        QSqlQuery query(QSqlDatabase::database(connection_, false));
        // databaseText holds only the server's message, without the driver's wording, so callers
        // can match index names and message text.
        return query.exec(statement) ? QString() : query.lastError().databaseText();
    }
    QString value(const QString &statement) const
    {
        QSqlQuery query(QSqlDatabase::database(connection_, false));
        EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
        // First cell of the first row, or an empty string when there is no row.
        return query.next() ? query.value(0).toString() : QString();
    }
    QString weigh(qint64 id, qint64 order, int number) const
    {
        // Every weighing gets weight 1. Returns the server error, for example a unique index
        // violation, or an empty string when the row was stored.
        return exec(QStringLiteral("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso) "
                                   "VALUES (%1, %2, %3, 1)").arg(id).arg(order).arg(number));
    }
    QString indexDefinition() const
    {
        // Empty when the index does not exist. Tests look for "WHERE" to tell the partial form of
        // the index from the full one.
        return value(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = 'mervo_pec' "
                                    "AND indexname = 'pesagem_desossa_ordem_numero_uk'"));
    }
    // Two orders of an earlier release: 7001 with number 3 booked twice and number 5 three times,
    // 7002 without duplicates.
    void earlierDatabaseWithDuplicates()
    {
        QTemporaryDir release;
        ASSERT_TRUE(release.isValid());
        // The release with migrations up to 18 accepts the shared numbers inserted below.
        ASSERT_NO_FATAL_FAILURE(copyEarlierRelease(release, 18));
        const MigrateRun earlier = runMigrate(name_, release.filePath(QStringLiteral("migrate")));
        ASSERT_EQ(earlier.exitCode, 0) << earlier.output.toStdString();
        // The orders are inserted before their weighings.
        ASSERT_EQ(exec(QStringLiteral("INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao) VALUES (7001), (7002)")), QString());
        const struct {
            qint64 id, order;
            int number;
        } rows[] = {{101, 7001, 1}, {102, 7001, 2}, {103, 7001, 3}, {104, 7001, 3}, {105, 7001, 4},
                    {106, 7001, 5}, {107, 7001, 5}, {108, 7001, 5}, {109, 7002, 1}, {110, 7002, 2}};
        for (const auto &row : rows)
            ASSERT_EQ(weigh(row.id, row.order, row.number), QString());
    }
    const QString connection_ = QStringLiteral("migr_numbers");
};

TEST_F(WeighingNumberTest, ANewDatabaseRefusesASecondWeighingUnderANumberOfItsOrder)
{
    // A database built by the current script in one go.
    ASSERT_EQ(runMigrate(name_).exitCode, 0);
    ASSERT_EQ(exec(QStringLiteral("INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao) VALUES (7001), (7002)")), QString());
    ASSERT_EQ(weigh(1, 7001, 1), QString());
    // The same number on another order, and the next number on the same order, are fine.
    EXPECT_EQ(weigh(2, 7002, 1), QString());
    EXPECT_EQ(weigh(3, 7001, 2), QString());
    // Number 1 is already used on order 7001, so the insert fails and the error names the unique
    // index.
    EXPECT_TRUE(weigh(4, 7001, 1).contains(QStringLiteral("pesagem_desossa_ordem_numero_uk")));
    // Two rows, ids 1 and 3: the refused row was not stored.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = 7001")),
              QStringLiteral("2"));
    // A database built from scratch gets the full index, with no WHERE clause.
    EXPECT_FALSE(indexDefinition().contains(QStringLiteral("WHERE")));
}

TEST_F(WeighingNumberTest, ACarriedOverDatabaseWithDuplicatesIsUpgradedAndNamesThem)
{
    ASSERT_NO_FATAL_FAILURE(earlierDatabaseWithDuplicates());

    // The upgrade must succeed despite the duplicates and only warn about them.
    const MigrateRun upgrade = runMigrate(name_);
    ASSERT_EQ(upgrade.exitCode, 0) << upgrade.output.toStdString();
    // The warning names how many, where, and the way out.
    EXPECT_TRUE(upgrade.output.contains(
        QStringLiteral("holds 2 weighing numbers used more than once, on 1 production orders: "
                       "order 7001 number 3 (2 records), order 7001 number 5 (3 records)")))
        << upgrade.output.toStdString();
    // 110 is the highest id before the upgrade, so only later weighings are checked.
    EXPECT_TRUE(upgrade.output.contains(QStringLiteral("enforced for the weighings above id 110")))
        << upgrade.output.toStdString();
    EXPECT_TRUE(upgrade.output.contains(QStringLiteral("mervo_pec.completa_numero_unico_pesagem()")))
        << upgrade.output.toStdString();

    // The duplicates stay as they were; the view lists them.
    EXPECT_EQ(value(QStringLiteral("SELECT string_agg(concat_ws(':', id_ordem_producao, numero, ids_pesagem_desossa::text), ' ' "
                                   "ORDER BY numero) FROM mervo_pec.pesagem_desossa_numero_duplicado")),
              QStringLiteral("7001:3:{103,104} 7001:5:{106,107,108}"));
    // New weighings: a number taken by another new weighing is refused, and so is the next
    // one's number once taken; a fresh number is fine.
    EXPECT_EQ(weigh(111, 7001, 6), QString());
    // Weighing 112 reuses number 6, which new weighing 111 already holds on order 7001.
    EXPECT_TRUE(weigh(112, 7001, 6).contains(QStringLiteral("pesagem_desossa_ordem_numero_uk")));
    EXPECT_EQ(weigh(113, 7002, 3), QString());
    // The index is partial and covers only ids above 110. Until completion, a new weighing can
    // still repeat an old weighing's number; the check after completion shows that this stops.
    EXPECT_TRUE(indexDefinition().contains(QStringLiteral("WHERE (id_pesagem_desossa > 110)"))) << indexDefinition().toStdString();

    // Completing refuses while duplicates remain, and changes nothing.
    EXPECT_TRUE(exec(QStringLiteral("SELECT mervo_pec.completa_numero_unico_pesagem()"))
                    .contains(QStringLiteral("2 numbers are still shared by more than one weighing of their order")));
    EXPECT_TRUE(indexDefinition().contains(QStringLiteral("WHERE")));

    // The clean-up of the installation notes: the later copies get the order's next numbers.
    ASSERT_EQ(exec(QStringLiteral(
                  "UPDATE mervo_pec.pesagem_desossa pd SET numero = r.novo "
                  "  FROM (SELECT i.id, (SELECT max(numero) FROM mervo_pec.pesagem_desossa m "
                  "                       WHERE m.id_ordem_producao = d.id_ordem_producao) "
                  "                    + row_number() OVER (PARTITION BY d.id_ordem_producao ORDER BY i.id) AS novo "
                  "          FROM mervo_pec.pesagem_desossa_numero_duplicado d, "
                  "               unnest(d.ids_pesagem_desossa[2:]) AS i(id)) r "
                  " WHERE pd.id_pesagem_desossa = r.id")),
              QString());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa_numero_duplicado")), QStringLiteral("0"));
    // With no duplicates left, completion returns the definition of the full index it built.
    const QString full = value(QStringLiteral("SELECT mervo_pec.completa_numero_unico_pesagem()"));
    EXPECT_TRUE(full.contains(QStringLiteral("UNIQUE INDEX pesagem_desossa_ordem_numero_uk")) && !full.contains(QStringLiteral("WHERE")))
        << full.toStdString();
    // The returned text equals what pg_indexes reports.
    EXPECT_EQ(indexDefinition(), full);
    // Now an old weighing's number is taken for good.
    EXPECT_TRUE(weigh(114, 7001, 1).contains(QStringLiteral("pesagem_desossa_ordem_numero_uk")));
    // A second completion leaves the full index alone.
    EXPECT_EQ(value(QStringLiteral("SELECT mervo_pec.completa_numero_unico_pesagem()")), full);
}
