#pragma once

#include <QSqlDatabase>
#include <QString>

namespace mervo::test {

// The private test cluster started by the test run (see scripts/test-db). Each test suite
// (binary) gets its own database cloned from the migrated template, so suites run in parallel
// without seeing each other's rows.
class TestCluster {
public:
    // Socket folder and port of the running cluster; aborts the test binary when none runs.
    static QString socketDir();
    static int port();
    // A new database cloned from the template; returns its name.
    static QString createDatabase(const QString &prefix);
    static void dropDatabase(const QString &name);
    // Runs a statement as the superuser in the "postgres" database (roles, databases).
    static void adminExec(const QString &statement);
};

// One database for the suite with an open superuser connection that is installed as the
// module's shared connection (Data_Base).
class TestDatabase {
public:
    explicit TestDatabase(const QString &prefix = QStringLiteral("t"));
    ~TestDatabase();

    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const QString &name() const { return name_; }
    QSqlDatabase connection() const { return QSqlDatabase::database(connectionName_, false); }

    // Opens another connection to this database (own session), as the superuser or as a login
    // role with its password. The caller removes it with closeConnection().
    QSqlDatabase openConnection(const QString &connectionName, const QString &user = QStringLiteral("postgres"),
                                const QString &password = QString()) const;
    static void closeConnection(const QString &connectionName);

    // Runs a script (statements separated by ";") on the suite's connection, one statement
    // at a time; fails the test on any error.
    void exec(const QString &script) const;
    // Runs a script file of the source tree (a path below MERVO_SOURCE_DIR, e.g. the demo data)
    // through psql on this database; fails the test on any error.
    void loadScript(const QString &relativePath) const;
    // Creates a login role with a password that is an operator (a member of mervo_operador, never
    // of mervo_user): its own password opens no table.
    void createOperator(const QString &user, const QString &password) const;
    // Opens another connection to this database as the module's connections are: the
    // application login with the role password, bound to the operator by a ticket of the
    // operator's own login. The caller removes it with closeConnection().
    QSqlDatabase openOperatorSession(const QString &connectionName, const QString &user, const QString &password) const;

    // The application login of the test cluster and its password (the installation's role
    // password), stored when the cluster's template is built; the demo loader stores the same.
    static constexpr const char *ApplicationLogin = "mervo_app";
    static constexpr const char *RolePassword = "papel-desossa";

private:
    QString name_;
    QString connectionName_;
    QSqlDatabase previous_; // the shared connection before this one, restored on destruction
};

} // namespace mervo::test
