#include "core/errors.h"
#include "db/connection_profile.h"
#include "db/data_base.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "tests/support/commit_reply_proxy.h"
#include "tests/support/test_database.h"

#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace mervo;

namespace {
const QString Operator = QStringLiteral("op_conexoes_db");
const QString OperatorPassword = QStringLiteral("Op.Senha-7");

int rowsIn(const QSqlDatabase &connection)
{
    SqlQuery query(QStringLiteral("SELECT count(*) FROM public.trabalho"), connection);
    query.exec();
    return query.next() ? query.value(0).toInt() : -1;
}

void insertRow(int id)
{
    SqlQuery(QStringLiteral("INSERT INTO public.trabalho (id) VALUES (:id)")).bind(QStringLiteral("id"), id).exec();
}

void failStatement()
{
    SqlQuery(QStringLiteral("INSERT INTO public.trabalho (id) VALUES (NULL)")).exec();
}
} // namespace

// Every test works on a shared connection of its own, logged in as the application login with
// the role password, bound to an operator by a ticket of the operator's own login, and with
// company 7, as the module's connection is.
class ConnectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new test::TestDatabase(QStringLiteral("conexoes"));
        db_->createOperator(Operator, OperatorPassword);
        db_->exec(QStringLiteral("CREATE TABLE public.trabalho (id int NOT NULL PRIMARY KEY)"));
        db_->exec(QStringLiteral("GRANT ALL ON public.trabalho TO mervo_user"));
    }
    static void TearDownTestSuite() { delete db_; }

    void SetUp() override
    {
        db_->exec(QStringLiteral("TRUNCATE public.trabalho"));
        saved_ = Data_Base();
        profile_.host = test::TestCluster::socketDir();
        profile_.port = test::TestCluster::port();
        profile_.database = db_->name();
        profile_.user = QString::fromLatin1(test::TestDatabase::ApplicationLogin);
        profile_.password = QString::fromLatin1(test::TestDatabase::RolePassword);
        profile_.ticket = proveOperator(profile_, Operator, OperatorPassword, QStringLiteral("prova_operador"));
        profile_.company = 7;
        setConnectionProfile(profile_);
        SetDataBase(openProfileConnection(profile_, QStringLiteral("conexao_compartilhada")));
    }
    void TearDown() override
    {
        Data_Base().close();
        SetDataBase(saved_);
        clearConnectionProfile();
        QSqlDatabase::removeDatabase(QStringLiteral("conexao_compartilhada"));
    }

    // Another session's view (committed rows only).
    static int committedRows() { return rowsIn(db_->connection()); }

    // Ends the shared connection's server session, as a server restart or a network drop does.
    static void dropSharedConnection()
    {
        const QString pid = SqlQuery::scalar(QStringLiteral("SELECT pg_backend_pid()")).toString();
        db_->exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    }

    static test::TestDatabase *db_;
    QSqlDatabase saved_;
    ConnectionProfile profile_;
};
test::TestDatabase *ConnectionTest::db_ = nullptr;

struct NestingCase {
    const char *name;
    std::function<void()> work;
    bool commitThrows;
    int committed;
};

TEST_F(ConnectionTest, NestedUnitsCommitAndUndoOnlyTheirOwnWork)
{
    const QList<NestingCase> cases = {
        {"inner commit, outer rollback: nothing",
         [] {
             Transaction outer;
             insertRow(1);
             {
                 Transaction inner;
                 EXPECT_TRUE(inner.nested());
                 insertRow(2);
                 inner.commit();
             }
             outer.rollback();
         },
         false, 0},
        {"inner rollback keeps the outer work",
         [] {
             Transaction outer;
             insertRow(1);
             {
                 Transaction inner;
                 insertRow(2);
             }
             outer.commit();
         },
         false, 1},
        {"a caught failure makes the commit throw and keep nothing",
         [] {
             Transaction outer;
             insertRow(1);
             try {
                 failStatement();
             } catch (const DatabaseError &) {
             }
             outer.commit();
         },
         true, 0},
        {"an ignored error leaves the transaction usable",
         [] {
             Transaction outer;
             insertRow(1);
             EXPECT_FALSE(runIgnoringErrors([] { failStatement(); }));
             insertRow(2);
             outer.commit();
         },
         false, 2},
        {"a failure caught inside a nested unit fails that unit only",
         [] {
             Transaction outer;
             insertRow(1);
             try {
                 Transaction inner;
                 insertRow(2);
                 try {
                     failStatement();
                 } catch (const DatabaseError &) {
                 }
                 inner.commit();
             } catch (const DatabaseError &) {
             }
             outer.commit();
         },
         false, 1},
    };
    for (const NestingCase &nesting : cases) {
        SCOPED_TRACE(nesting.name);
        db_->exec(QStringLiteral("TRUNCATE public.trabalho"));
        bool threw = false;
        try {
            nesting.work();
        } catch (const DatabaseError &) {
            threw = true;
        }
        EXPECT_EQ(threw, nesting.commitThrows);
        EXPECT_EQ(committedRows(), nesting.committed);
        EXPECT_EQ(transactionStatus(Data_Base()), TransactionStatus::Idle);
    }
}

TEST_F(ConnectionTest, HostTransactionIsNeitherCommittedNorRolledBackByTheModule)
{
    for (const bool hostCommits : {true, false}) {
        db_->exec(QStringLiteral("TRUNCATE public.trabalho"));
        QSqlQuery host(Data_Base());
        ASSERT_TRUE(host.exec(QStringLiteral("BEGIN")));
        insertRow(1); // the host's own work
        {
            Transaction module;
            EXPECT_TRUE(module.nested());
            insertRow(2);
            module.commit();
        }
        {
            Transaction undone;
            insertRow(3);
        }
        EXPECT_EQ(transactionStatus(Data_Base()), TransactionStatus::InTransaction);
        EXPECT_EQ(committedRows(), 0);
        ASSERT_TRUE(host.exec(hostCommits ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")));
        EXPECT_EQ(committedRows(), hostCommits ? 2 : 0);
    }
}

TEST_F(ConnectionTest, WorkersGetConnectionsOfTheirOwnAsTheOperator)
{
    const int sharedPid = SqlQuery::scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    struct Seen {
        int pid = 0;
        QString user, login;
        int company = 0;
        QString error;
    };
    auto work = [](Seen &seen) {
        try {
            WorkerConnection connection;
            SqlQuery query(QStringLiteral("SELECT pg_backend_pid(), pkg_mervo.get_usuario(), session_user::text, "
                                          "pkg_mervo.get_empresa()"));
            query.exec();
            query.next();
            seen = {query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                    query.value(3).toInt(), QString()};
            insertRow(seen.pid);
        } catch (const std::exception &error) {
            seen.error = QString::fromUtf8(error.what());
        }
    };
    Seen first, second;
    std::thread a(work, std::ref(first));
    a.join();
    std::thread b(work, std::ref(second));
    b.join();
    for (const Seen &seen : {first, second}) {
        EXPECT_TRUE(seen.error.isEmpty()) << seen.error.toStdString();
        EXPECT_EQ(seen.user, Operator);
        EXPECT_EQ(seen.login, QStringLiteral("mervo_app"));
        EXPECT_EQ(seen.company, 7);
        EXPECT_NE(seen.pid, sharedPid);
    }
    EXPECT_NE(first.pid, second.pid);

    // A worker that opened no connection of its own cannot reach the shared one.
    QString refused;
    std::thread stray([&refused] {
        try {
            SqlQuery::scalar(QStringLiteral("SELECT 1"));
        } catch (const DatabaseError &error) {
            refused = error.message();
        }
    });
    stray.join();
    EXPECT_TRUE(refused.contains(QStringLiteral("própria conexão"))) << refused.toStdString();
}

TEST_F(ConnectionTest, LostConnectionIsReportedOnceAndReopenedWithItsSessionState)
{
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(3)")).exec();
    setProfileCompany(3);
    dropSharedConnection();

    try {
        SqlQuery::scalar(QStringLiteral("SELECT 1"));
        FAIL() << "the loss went unreported";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("foi perdida"))) << error.what();
    }
    // The next statement runs on the reopened connection, as the same operator and company.
    SqlQuery query(QStringLiteral("SELECT pkg_mervo.get_usuario(), session_user::text, pkg_mervo.get_empresa()"));
    query.exec();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), Operator);
    EXPECT_EQ(query.value(1).toString(), QStringLiteral("mervo_app"));
    EXPECT_EQ(query.value(2).toInt(), 3);
}

TEST_F(ConnectionTest, ALossFirstMetOutsideTheModulesStatementsIsReportedOnceAndReopened)
{
    // A plain query (a rollback, a tool's own statement) is the first to meet the dropped
    // session: the driver then calls itself closed. The next statement reports the loss, and the
    // one after it works on a reopened session as the same operator and company.
    dropSharedConnection();
    EXPECT_FALSE(QSqlQuery(Data_Base()).exec(QStringLiteral("SELECT 1")));
    ASSERT_FALSE(Data_Base().isOpen());
    try {
        SqlQuery::scalar(QStringLiteral("SELECT 1"));
        FAIL() << "the loss went unreported";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("foi perdida"))) << error.what();
    }
    SqlQuery query(QStringLiteral("SELECT pkg_mervo.get_usuario(), pkg_mervo.get_empresa()"));
    query.exec();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), Operator);
    EXPECT_EQ(query.value(1).toInt(), 7);

    // Before a unit of work the same loss is mended at once, without a message.
    dropSharedConnection();
    EXPECT_FALSE(QSqlQuery(Data_Base()).exec(QStringLiteral("SELECT 1")));
    EXPECT_NO_THROW(reviveIdleConnection(Data_Base()));
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.get_usuario()")).toString(), Operator);
}

TEST_F(ConnectionTest, WorkOfATransactionOpenAtTheDropIsReportedAsNotDone)
{
    bool commitFailed = false;
    {
        Transaction transaction;
        insertRow(1);
        dropSharedConnection();
        try {
            insertRow(2);
        } catch (const DatabaseError &error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("não foi gravado"))) << error.what();
        }
        try {
            transaction.commit();
        } catch (const DatabaseError &) {
            commitFailed = true;
        }
    }
    EXPECT_TRUE(commitFailed);
    EXPECT_EQ(committedRows(), 0);
    // The next statement reopens the connection, which holds no leftover transaction.
    insertRow(5);
    EXPECT_EQ(transactionStatus(Data_Base()), TransactionStatus::Idle);
    EXPECT_EQ(committedRows(), 1);
}

// A server out of reach for a few seconds (a restart, a standby promoted in the primary's
// place): the connection is back as soon as the server is, with its session state; a server
// that stays away is reported as such once the wait is over.
TEST_F(ConnectionTest, AwaitedConnectionComesBackWithTheServer)
{
    test::CommitReplyProxy proxy;
    ConnectionProfile viaProxy = profile_;
    viaProxy.host = QStringLiteral("127.0.0.1");
    viaProxy.port = proxy.port();
    viaProxy.options = QStringLiteral("sslmode=disable;connect_timeout=2");
    viaProxy.ticket = connectionProfile().ticket;
    setConnectionProfile(viaProxy);
    SetDataBase(openProfileConnection(viaProxy, QStringLiteral("conexao_proxy")));
    // Once the proxy has cut its connections, the next statement finds the loss.
    proxy.goDown();
    ASSERT_TRUE(proxy.waitUntil([&proxy] { return proxy.allCut(); }, std::chrono::seconds(5)));
    EXPECT_THROW(SqlQuery::scalar(QStringLiteral("SELECT 1")), DatabaseError);
    EXPECT_FALSE(awaitConnection(Data_Base(), 300));

    // The server comes back only after the waiting connection has been refused again: the wait
    // spans an outage it did not start in.
    const int refusedBefore = proxy.refusedConnections();
    std::thread back([&proxy, refusedBefore] {
        proxy.waitUntil([&] { return proxy.refusedConnections() >= refusedBefore + 2; }, std::chrono::seconds(15));
        proxy.comeBack();
    });
    EXPECT_TRUE(awaitConnection(Data_Base(), 20000));
    back.join();
    SqlQuery query(QStringLiteral("SELECT pkg_mervo.get_usuario(), pkg_mervo.get_empresa()"));
    query.exec();
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), Operator);
    EXPECT_EQ(query.value(1).toInt(), 7);
    // A connection that was never lost needs no wait.
    EXPECT_TRUE(awaitConnection(Data_Base(), 0));

    Data_Base().close();
    SetDataBase(QSqlDatabase::database(QStringLiteral("conexao_compartilhada"), false));
    QSqlDatabase::removeDatabase(QStringLiteral("conexao_proxy"));
}
