/*
 * Gives each test binary its own PostgreSQL database on the private test cluster, plus connections
 * to it. The socket folder and port are read once from the cluster.env file under MERVO_TEST_STATE
 * and feed every connection that openTo registers. TestDatabase clones the template through
 * TestCluster's superuser statements in the "postgres" database. It installs its own connection as
 * the shared one until destruction, then drops the database. Operator sessions log in as the
 * application role and are then bound to an operator by a ticket.
 */
#include "tests/support/test_database.h"

#include "db/connection_profile.h"
#include "db/data_base.h"
#include "db/sql_query.h"
#include "db/named_parameters.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cstdlib>
#include <gtest/gtest.h>

namespace mervo::test {

namespace {
struct ClusterEnv {
    QString socketDir;
    int port = 5432;
};

// Reads shell-style lines such as "export PGPORT=5433": the "export " prefix (7 characters) is
// cut, lines without '=' are skipped, and a later assignment overrides an earlier one. A missing
// PGPORT keeps 5432, and a non-numeric one becomes 0.
ClusterEnv readClusterEnv()
{
    ClusterEnv env;
    const QByteArray stateDir = qgetenv("MERVO_TEST_STATE");
    QFile file(QString::fromLocal8Bit(stateDir) + QStringLiteral("/cluster.env"));
    // Without a state folder or a readable file no test can reach a database, so the whole binary
    // aborts instead of failing test by test.
    if (stateDir.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        fprintf(stderr, "No test database cluster: run the tests through ctest (or scripts/test-db setup "
                        "<dir> and set MERVO_TEST_STATE=<dir>).\n");
        std::abort();
    }
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QByteArray assignment = line.startsWith("export ") ? line.mid(7) : line;
        const qsizetype eq = assignment.indexOf('=');
        if (eq < 0) continue;
        const QByteArray key = assignment.left(eq);
        const QString value = QString::fromLocal8Bit(assignment.mid(eq + 1)).trimmed();
        if (key == "PGHOST") env.socketDir = value;
        if (key == "PGPORT") env.port = value.toInt();
    }
    return env;
}

const ClusterEnv &clusterEnv()
{
    static const ClusterEnv env = readClusterEnv();
    return env;
}

// The host is the socket folder, which libpq takes as a Unix-socket directory; the connection is
// only registered under the name here, not opened.
QSqlDatabase openTo(const QString &connectionName, const QString &database, const QString &user,
                    const QString &password)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(clusterEnv().socketDir);
    db.setPort(clusterEnv().port);
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    return db;
}
} // namespace

QString TestCluster::socketDir() { return clusterEnv().socketDir; }
int TestCluster::port() { return clusterEnv().port; }

void TestCluster::adminExec(const QString &statement)
{
    const QString connectionName = QStringLiteral("admin-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        QSqlDatabase db = openTo(connectionName, QStringLiteral("postgres"), QStringLiteral("postgres"), {});
        if (!db.open()) {
            ADD_FAILURE() << "cannot reach the test cluster: " << db.lastError().text().toStdString();
        } else {
            QSqlQuery query(db);
            if (!query.exec(statement))
                ADD_FAILURE() << statement.toStdString() << ": " << query.lastError().text().toStdString();
        }
        db.close();
    }
    // The handle above must be out of scope before removeDatabase, or Qt reports the connection as
    // still in use.
    QSqlDatabase::removeDatabase(connectionName);
}

QString TestCluster::createDatabase(const QString &prefix)
{
    // Example: prefix "Label" in process 4321 gives "label_4321_" plus 8 hex digits. The lowercase
    // matches how PostgreSQL folds the unquoted name, so the returned name is the real one.
    const QString name = QStringLiteral("%1_%2_%3")
                             .arg(prefix.toLower())
                             .arg(QCoreApplication::applicationPid())
                             .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE mervo_template").arg(name));
    return name;
}

void TestCluster::dropDatabase(const QString &name)
{
    // FORCE ends sessions still attached to the database, and IF EXISTS keeps a database that was
    // never created from failing the drop.
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

// connectionName_ is built from name_, which works only because name_ is declared before it in the
// class.
TestDatabase::TestDatabase(const QString &prefix)
    : name_(TestCluster::createDatabase(prefix)), connectionName_(QStringLiteral("suite-") + name_)
{
    QSqlDatabase db = openTo(connectionName_, name_, QStringLiteral("postgres"), {});
    if (!db.open())
        ADD_FAILURE() << "cannot open " << name_.toStdString() << ": " << db.lastError().text().toStdString();
    exec(QStringLiteral("SELECT mervo.set_nls_parameters()"));
    previous_ = Data_Base();
    SetDataBase(db);
}

TestDatabase::~TestDatabase()
{
    // Order matters: the previous shared connection is restored and this object's handle to it
    // released, then this database's connection is closed and removed, and only then is the
    // database dropped.
    SetDataBase(previous_);
    previous_ = QSqlDatabase();
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
    TestCluster::dropDatabase(name_);
}

QSqlDatabase TestDatabase::openConnection(const QString &connectionName, const QString &user,
                                          const QString &password) const
{
    QSqlDatabase db = openTo(connectionName, name_, user, password);
    db.open();
    return db;
}

void TestDatabase::closeConnection(const QString &connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

void TestDatabase::exec(const QString &script) const
{
    // One statement at a time: the driver would report only the first one's error.
    for (const QString &statement : splitStatements(script)) {
        QSqlQuery query(connection());
        if (!query.exec(statement))
            ADD_FAILURE() << statement.toStdString() << ": " << query.lastError().text().toStdString();
    }
}

void TestDatabase::loadScript(const QString &relativePath) const
{
    QProcess psql;
    psql.setProcessChannelMode(QProcess::MergedChannels);
    // -X skips the user's psqlrc, and ON_ERROR_STOP=1 makes psql stop and exit non-zero at the
    // first failing statement, which the exit-code check relies on; merged channels put psql's
    // errors into the printed output.
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), TestCluster::socketDir(), QStringLiteral("-p"), QString::number(TestCluster::port()),
                QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-d"), name_, QStringLiteral("-f"),
                qEnvironmentVariable("MERVO_SOURCE_DIR") + relativePath});
    // A failed ASSERT leaves only this function, after up to two minutes of waiting.
    ASSERT_TRUE(psql.waitForFinished(120000));
    ASSERT_EQ(psql.exitCode(), 0) << psql.readAll().toStdString();
}

void TestDatabase::createOperator(const QString &user, const QString &password) const
{
    // Roles belong to the cluster, so several suites may create the same one.
    QSqlQuery query(connection());
    // An existing role is kept, and the ALTER below still sets its password, so a rerun with
    // another password takes effect.
    query.exec(QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN "
                              "CREATE ROLE %1 LOGIN; END IF; END $$").arg(user));
    // As a plant creates its operators: members of mervo_operador, whose own login can only
    // ask for a ticket.
    exec(QStringLiteral("ALTER ROLE %1 WITH LOGIN PASSWORD '%2'").arg(user, password));
    exec(QStringLiteral("GRANT mervo_operador TO %1").arg(user));
    exec(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(name_, user));
}

QSqlDatabase TestDatabase::openOperatorSession(const QString &connectionName, const QString &user,
                                               const QString &password) const
{
    // The physical login is the application role; the operator's password is passed only to
    // proveOperator, which uses a second connection named connectionName plus "_login".
    QSqlDatabase db = openTo(connectionName, name_, QString::fromLatin1(ApplicationLogin), QString::fromLatin1(RolePassword));
    if (!db.open()) {
        ADD_FAILURE() << "application login refused: " << db.lastError().text().toStdString();
        return db;
    }
    ConnectionProfile server;
    server.host = clusterEnv().socketDir;
    server.port = clusterEnv().port;
    server.database = name_;
    try {
        redeemTicket(db, proveOperator(server, user, password, connectionName + QStringLiteral("_login")));
        // Runs only after the ticket was redeemed; a DatabaseError leaves the session open but
        // unbound and is reported as a test failure.
        SqlQuery(QStringLiteral("SELECT mervo.set_nls_parameters()"), db).exec();
    } catch (const DatabaseError &error) {
        ADD_FAILURE() << "operator " << user.toStdString() << " not bound: " << error.what();
    }
    return db;
}

} // namespace mervo::test
