// What an operator's own password opens, tried from a plain libpq client as psql would: nothing
// of the application but a ticket. The application login with the role password works; tickets
// bind the operator once, and forged, spent or expired ones are refused. Existing operators lose
// their membership of the application role through the migration and keep their logins and
// history.

#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>

namespace mervo::test {
namespace {

// Name and own password of the operator that suite setup creates, shared by every test in the
// file.
const char *const Operador = "acesso_operador";
const char *const SenhaOperador = "Acesso#Op1";

// One result of a statement on a plain connection: the value of its first cell, or the error.
struct Result {
    // ok is true for both a command result and a row result.
    bool ok = false;
    // First cell of the first row; empty when the statement returns no row.
    QString value;
    // The server's message with surrounding whitespace trimmed; set only when ok is false.
    QString error;
};

// A plain libpq connection, as psql opens one.
class PlainClient {
public:
    PlainClient(const QString &database, const QString &user, const QString &password)
    {
        const QByteArray host = TestCluster::socketDir().toUtf8();
        const QByteArray port = QByteArray::number(TestCluster::port());
        const QByteArray db = database.toUtf8(), u = user.toUtf8(), p = password.toUtf8();
        const char *keys[] = {"host", "port", "dbname", "user", "password", nullptr};
        const char *values[] = {host.constData(), port.constData(), db.constData(), u.constData(), p.constData(), nullptr};
        // The connection attempt happens here and throws nothing. Callers learn the outcome
        // through open() and connectionError().
        connection_ = PQconnectdbParams(keys, values, 0);
    }
    // PQfinish also runs for a failed connection, which frees the libpq object. Copying is deleted
    // so that only one owner ever finishes it.
    ~PlainClient() { PQfinish(connection_); }
    PlainClient(const PlainClient &) = delete;
    PlainClient &operator=(const PlainClient &) = delete;

    bool open() const { return PQstatus(connection_) == CONNECTION_OK; }
    QString connectionError() const { return QString::fromUtf8(PQerrorMessage(connection_)); }

    Result run(const QString &statement, const QString &parameter = QString()) const
    {
        const QByteArray text = statement.toUtf8(), value = parameter.toUtf8();
        const char *values[] = {value.constData()};
        std::unique_ptr<PGresult, void (*)(PGresult *)> result(
            PQexecParams(connection_, text.constData(), parameter.isNull() ? 0 : 1, nullptr, values, nullptr, nullptr, 0),
            PQclear);
        const ExecStatusType status = PQresultStatus(result.get());
        Result r;
        // A failed result frees its PGresult through PQclear like any other, by way of the
        // unique_ptr.
        r.ok = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
        if (r.ok && status == PGRES_TUPLES_OK && PQntuples(result.get()) > 0)
            r.value = QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
        if (!r.ok)
            r.error = QString::fromUtf8(PQresultErrorMessage(result.get())).trimmed();
        return r;
    }

private:
    PGconn *connection_ = nullptr;
};

// All tests share one database for the whole suite. A case that changes shared state must restore
// it, as RefusedTicketTest does with the operator's role membership.
class OperatorAccessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new TestDatabase(QStringLiteral("acesso"));
        db_->createOperator(QString::fromLatin1(Operador), QString::fromLatin1(SenhaOperador));
        db_->loadScript(QStringLiteral("/platform/database/demo/demo.sql"));
        // Gives the refused read and delete cases an existing weighing to aim at.
        db_->exec(QStringLiteral("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso) "
                                 "VALUES (970001, 5001, 1, 10)"));
    }
    static void TearDownTestSuite() { delete db_; }

    static std::unique_ptr<PlainClient> operatorLogin()
    {
        auto client = std::make_unique<PlainClient>(db_->name(), QString::fromLatin1(Operador), QString::fromLatin1(SenhaOperador));
        // A failed login is recorded as a non-fatal expectation, and the client is returned
        // anyway.
        EXPECT_TRUE(client->open()) << client->connectionError().toStdString();
        return client;
    }
    static std::unique_ptr<PlainClient> applicationLogin(const QString &password = QString::fromLatin1(TestDatabase::RolePassword))
    {
        // Not checked here, because some tests expect this login to fail and check open()
        // themselves.
        return std::make_unique<PlainClient>(db_->name(), QString::fromLatin1(TestDatabase::ApplicationLogin), password);
    }
    static std::unique_ptr<PlainClient> superuser()
    {
        // Connects as postgres with an empty password. Tests use it to see the data independently
        // of the connection under test.
        return std::make_unique<PlainClient>(db_->name(), QStringLiteral("postgres"), QString());
    }
    static QString ticketOf(const PlainClient &client)
    {
        const Result ticket = client.run(QStringLiteral("SELECT pkg_mervo.emite_bilhete()"));
        EXPECT_TRUE(ticket.ok) << ticket.error.toStdString();
        return ticket.value;
    }

    static TestDatabase *db_;
};
TestDatabase *OperatorAccessTest::db_ = nullptr;

struct RefusedCase {
    const char *what;
    const char *statement;
};
// gtest prints the case's description instead of its raw bytes.
void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.what; }

class OperatorsOwnLoginTest : public OperatorAccessTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(OperatorsOwnLoginTest, IsRefused)
{
    const QString weighings = QStringLiteral("SELECT concat_ws('|', count(*), sum(peso), max(usuario)) FROM mervo_pec.pesagem_desossa");
    // Row count, weight total and largest user name, read by the superuser before and after the
    // attempt. A change to any weighing's row would very likely show up in at least one of them.
    const QString before = superuser()->run(weighings).value;
    const auto client = operatorLogin();
    const Result result = client->run(QString::fromLatin1(GetParam().statement));
    EXPECT_FALSE(result.ok) << "allowed: " << GetParam().statement;
    // The error must be a privilege refusal, so a typo or a missing object cannot pass as a
    // refusal.
    EXPECT_TRUE(result.error.contains(QStringLiteral("permission denied"))) << result.error.toStdString();
    // Nothing changed underneath.
    EXPECT_EQ(superuser()->run(weighings).value, before);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, OperatorsOwnLoginTest,
    ::testing::Values(
        RefusedCase{"read a weighing", "SELECT count(*) FROM mervo_pec.pesagem_desossa"},
        RefusedCase{"write a weighing under an invented user",
                    "INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, usuario) "
                    "VALUES (970002, 5001, 2, 1, 'INVENTADO')"},
        RefusedCase{"delete a weighing", "DELETE FROM mervo_pec.pesagem_desossa WHERE id_pesagem_desossa = 970001"},
        RefusedCase{"give itself manual weighing", "UPDATE mervo_rh.funcionario SET pesagem_desossa_manual = 1"},
        RefusedCase{"take a sequence value", "SELECT nextval('mervo_pec.sq_pesagem_desossa')"},
        RefusedCase{"enable the application role", "SET ROLE mervo_user"},
        RefusedCase{"become the application login", "SET ROLE mervo_app"},
        RefusedCase{"call a writing server routine",
                    "SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(1001, 'parada', 'S')"},
        RefusedCase{"book a pallet through a server routine",
                    "SELECT pkg_pesagem_desossa.incluir_registros_pallet(1, 1, 1, 1, 1, 1, 'BALANCA01', 0)"},
        RefusedCase{"bind itself under another name", "SELECT pkg_mervo.resgata_bilhete('0')"},
        RefusedCase{"try role passwords", "SELECT pkg_mervo.verifica_senha_papel('papel-desossa')"},
        RefusedCase{"set the role password", "SELECT pkg_mervo.define_senha_papel('outra')"},
        RefusedCase{"read the tickets", "SELECT count(*) FROM pkg_mervo.bilhete_operador"}),
    [](const ::testing::TestParamInfo<RefusedCase> &param) {
        // gtest test names allow only letters, digits and underscores: "read a weighing" becomes
        // "read_a_weighing".
        std::string name = param.param.what;
        for (char &c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(OperatorAccessTest, TheApplicationLoginWorksWithTheRolePasswordOnly)
{
    const auto right = applicationLogin();
    ASSERT_TRUE(right->open()) << right->connectionError().toStdString();
    const Result read = right->run(QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa"));
    EXPECT_TRUE(read.ok) << read.error.toStdString();
    // Without a bound operator the application works under its own name and proves nobody.
    EXPECT_EQ(right->run(QStringLiteral("SELECT pkg_mervo.get_usuario()")).value, QStringLiteral("mervo_app"));
    // An application connection with no bound operator cannot obtain a ticket.
    EXPECT_TRUE(right->run(QStringLiteral("SELECT pkg_mervo.emite_bilhete()")).error.contains(QStringLiteral("não é um operador")));

    // A wrong password, the operator's own password and an empty password must all fail to open
    // the application login.
    for (const QString &wrong : {QStringLiteral("papel-errado"), QString::fromLatin1(SenhaOperador), QString()}) {
        const auto refused = applicationLogin(wrong);
        EXPECT_FALSE(refused->open()) << wrong.toStdString();
    }
    // Nor does an administrator's connection give tickets: only operators prove a person.
    EXPECT_TRUE(superuser()->run(QStringLiteral("SELECT pkg_mervo.emite_bilhete()")).error.contains(QStringLiteral("não é um operador")));
}

TEST_F(OperatorAccessTest, ATicketBindsItsOperatorOnceAndIsKeptOnlyAsItsHash)
{
    const QString ticket = ticketOf(*operatorLogin());
    // Issued tickets are 64 characters long.
    ASSERT_EQ(ticket.size(), 64);
    const auto admin = superuser();
    // The table holds exactly one row for this ticket, found by the SHA-256 of its UTF-8 text.
    EXPECT_EQ(admin->run(QStringLiteral("SELECT count(*) FROM pkg_mervo.bilhete_operador WHERE hash = sha256(convert_to($1, 'UTF8'))"),
                         ticket)
                  .value,
              QStringLiteral("1"));
    // Neither the hex form of any stored hash nor any stored user name contains the ticket text.
    EXPECT_EQ(admin->run(QStringLiteral("SELECT count(*) FROM pkg_mervo.bilhete_operador t "
                                        "WHERE position($1 in encode(t.hash, 'hex') || t.usuario) > 0"),
                         ticket)
                  .value,
              QStringLiteral("0"));

    const auto module = applicationLogin();
    const Result bound = module->run(QStringLiteral("SELECT pkg_mervo.resgata_bilhete($1)"), ticket);
    ASSERT_TRUE(bound.ok) << bound.error.toStdString();
    // Redeeming the ticket returns the name of the operator it was issued to.
    EXPECT_EQ(bound.value, QString::fromLatin1(Operador));
    // The login stays mervo_app, while get_usuario now reports the operator.
    EXPECT_EQ(module->run(QStringLiteral("SELECT concat_ws('|', session_user, pkg_mervo.get_usuario())")).value,
              QStringLiteral("mervo_app|acesso_operador"));
    // Another connection of the application stays unbound, even with the bound one's key.
    const QString key = module->run(QStringLiteral("SELECT current_setting('pkg_mervo.sessao')")).value;
    ASSERT_FALSE(key.isEmpty());
    const auto other = applicationLogin();
    EXPECT_TRUE(other->run(QStringLiteral("SELECT set_config('pkg_mervo.sessao', $1, false)"), key).ok);
    EXPECT_EQ(other->run(QStringLiteral("SELECT pkg_mervo.get_usuario()")).value, QStringLiteral("mervo_app"));
    // A bound connection proves its operator to a connection of its own (a worker's).
    const QString next = ticketOf(*module);
    // The bound connection issues a new ticket in the operator's name, and another application
    // connection redeems it.
    EXPECT_EQ(applicationLogin()->run(QStringLiteral("SELECT pkg_mervo.resgata_bilhete($1)"), next).value,
              QString::fromLatin1(Operador));
}

TEST_F(OperatorAccessTest, NoColumnDefaultOrRoutineRecordsTheLoginInsteadOfTheOperator)
{
    const auto admin = superuser();
    // No column default in a mervo schema may refer to session_user.
    EXPECT_EQ(admin->run(QStringLiteral("SELECT string_agg(c.relname || '.' || a.attname, ', ') FROM pg_attrdef d "
                                        "JOIN pg_class c ON c.oid = d.adrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                                        "JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum "
                                        "WHERE n.nspname LIKE 'mervo%' AND pg_get_expr(d.adbin, d.adrelid) ILIKE '%session_user%'"))
                  .value,
              QString());
    // Routines of the application (the ticket routines themselves aside) name the operator
    // through pkg_mervo.get_usuario().
    EXPECT_EQ(admin->run(QStringLiteral("SELECT string_agg(n.nspname || '.' || p.proname, ', ') FROM pg_proc p "
                                        "JOIN pg_namespace n ON n.oid = p.pronamespace "
                                        "WHERE (n.nspname LIKE 'mervo%' OR n.nspname LIKE 'pkg\\_%') "
                                        "AND p.prosrc ILIKE '%session_user%' AND n.nspname <> 'pkg_mervo'"))
                  .value,
              QString());
}

// A way to present a ticket. The function receives the database and a freshly issued ticket, and
// may spoil that ticket first.
struct TicketCase {
    const char *what;
    // Gives the ticket to present (may spoil it first).
    QString (*ticket)(TestDatabase &db, const QString &fresh);
};
void PrintTo(const TicketCase &c, std::ostream *os) { *os << c.what; }

class RefusedTicketTest : public OperatorAccessTest, public ::testing::WithParamInterface<TicketCase> {};

TEST_P(RefusedTicketTest, BindsNobody)
{
    // The fresh ticket is issued before the case spoils it.
    const QString fresh = ticketOf(*operatorLogin());
    const QString presented = GetParam().ticket(*db_, fresh);
    // Each routine gets a new application connection. Both routines must reject the ticket with
    // the same message and leave the session unbound.
    for (const char *routine : {"SELECT pkg_mervo.resgata_bilhete($1)", "SELECT pkg_mervo.confirma_bilhete($1)"}) {
        SCOPED_TRACE(routine);
        const auto module = applicationLogin();
        const Result result = module->run(QString::fromLatin1(routine), presented);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(QStringLiteral("Bilhete de acesso inválido, vencido ou já utilizado.")))
            << result.error.toStdString();
        EXPECT_EQ(module->run(QStringLiteral("SELECT pkg_mervo.get_usuario()")).value, QStringLiteral("mervo_app"));
    }
    // Restores the operator's membership, which the "its operator left the operators" case
    // revokes. It runs after every case because the suite shares one database.
    db_->exec(QStringLiteral("GRANT mervo_operador TO %1").arg(QString::fromLatin1(Operador)));
}

INSTANTIATE_TEST_SUITE_P(
    Tickets, RefusedTicketTest,
    ::testing::Values(
        TicketCase{"forged", [](TestDatabase &, const QString &) {
                       // A string of an issued ticket's length that was never issued.
                       return QStringLiteral("5f0c7a1e9b3d2c4a6e8f0b1d3c5e7a9b2d4f6a8c0e1b3d5f7a9c2e4b6d8f0a1c");
                   }},
        TicketCase{"empty", [](TestDatabase &, const QString &) { return QStringLiteral(""); }},
        TicketCase{"used twice",
                   [](TestDatabase &db, const QString &fresh) {
                       PlainClient module(db.name(), QString::fromLatin1(TestDatabase::ApplicationLogin),
                                          QString::fromLatin1(TestDatabase::RolePassword));
                       // Redeems the ticket once on a connection of its own. The test then
                       // presents it a second time.
                       EXPECT_TRUE(module.run(QStringLiteral("SELECT pkg_mervo.resgata_bilhete($1)"), fresh).ok);
                       return fresh;
                   }},
        TicketCase{"expired",
                   [](TestDatabase &db, const QString &fresh) {
                       // Finds the ticket's row by hash, the only form in which it is stored, and
                       // moves its validity one second into the past.
                       db.exec(QStringLiteral("UPDATE pkg_mervo.bilhete_operador SET valido_ate = clock_timestamp() - interval '1 second' "
                                              "WHERE hash = sha256(convert_to('%1', 'UTF8'))")
                                   .arg(fresh));
                       return fresh;
                   }},
        TicketCase{"its operator left the operators",
                   [](TestDatabase &db, const QString &fresh) {
                       db.exec(QStringLiteral("REVOKE mervo_operador FROM %1").arg(QString::fromLatin1(Operador)));
                       return fresh;
                   }}),
    [](const ::testing::TestParamInfo<TicketCase> &param) {
        std::string name = param.param.what;
        for (char &c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
} // namespace mervo::test
