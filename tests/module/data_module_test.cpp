/*
 * Tests how TDataModule_Library gets a database connection, either by opening its own from a
 * host-style parameter list or by adopting a connection the host already has. SetUpTestSuite makes
 * one TestDatabase with one operator for the whole suite. Each test gets its own QSettings paths
 * under a temporary folder, which holds the role password, and TearDown restores the shared
 * connection captured from Data_Base() in SetUp. The checks cover the session user and the
 * operator bound by the ticket, the company taken from the parameter list, and refusals that must
 * leave no registered connection and no new ticket. They also cover the design-time parameter list
 * and loading the built-in texts translation without writing to its folder.
 */
#include "db/connection_profile.h"
#include "db/data_base.h"
#include "core/errors.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "module/data_module.h"
#include "module/installation_settings.h"
#include "tests/support/test_database.h"

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mervo;

namespace {
// The operator created once per suite; RetornaUsuario reports it upper-cased, so comparisons use
// Operator.toUpper().
const QString Operator = QStringLiteral("op_sessao_dm");
const QString OperatorPassword = QStringLiteral("Senha.Op1");
// The role password the test database expects; SetUp stores it in the installation settings so the
// module's own connections pass the role check.
const QString RolePassword = QString::fromLatin1(test::TestDatabase::RolePassword);

// Runs the statement through SqlQuery::scalar without naming a connection, unlike scalarTextOn,
// which takes one explicitly.
QString scalarText(const QString &statement) { return SqlQuery::scalar(statement).toString(); }

// Returns an empty string when the statement yields no row, so a failed query never equals a real
// value.
QString scalarTextOn(const QSqlDatabase &connection, const QString &statement)
{
    SqlQuery query(statement, connection);
    query.exec();
    return query.next() ? query.value(0).toString() : QString();
}
} // namespace

// Each test runs with installation settings of its own (a temporary folder), the suite's
// database, and the shared connection restored afterwards.
class DataModuleTest : public ::testing::Test {
protected:
    // One database and one operator serve the whole suite, so tickets from earlier tests stay on
    // the server; the role-password test compares counts before and after rather than expecting
    // zero.
    static void SetUpTestSuite()
    {
        db_ = new test::TestDatabase(QStringLiteral("datamodule"));
        db_->createOperator(Operator, OperatorPassword);
    }
    static void TearDownTestSuite() { delete db_; }

    void SetUp() override
    {
        // The QSettings::setPath calls below would point at a missing folder without a valid
        // temporary directory.
        ASSERT_TRUE(settingsDir_.isValid());
        // User and system native settings are both redirected into the temporary folder, system
        // scope into its own subfolder, so no test touches the real installation's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, settingsDir_.filePath(QStringLiteral("system")));
        // Every test starts with the correct role password; RolePasswordTest overwrites it with
        // its own case.
        setInstallation(setting::RolePassword, RolePassword);
        // Captures the shared connection before the test changes it; TearDown hands it back
        // through SetDataBase, so a test that closes or replaces the connection leaves later tests
        // one to use.
        saved_ = Data_Base();
    }
    void TearDown() override { SetDataBase(saved_); }

    // Writes a setting into the user's settings file, which only its owner may read (as the
    // role password demands), unless `readableByOthers`.
    static void setInstallation(const QString &key, const QVariant &value, bool readableByOthers = false)
    {
        // The QSettings object lives in an inner scope so the file is written and released before
        // its permissions change; only its file name is kept.
        QString file;
        {
            QSettings settings(QStringLiteral("mervo"), QStringLiteral("database"));
            settings.setValue(key, value);
            settings.sync();
            file = settings.fileName();
        }
        // The file exists only after sync, so permissions can only be set afterwards. With
        // readableByOthers, group and others get read access, which RolePasswordTest uses to make
        // a correct password be refused.
        QFile::setPermissions(file, readableByOthers ? QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther
                                                     : QFile::ReadOwner | QFile::WriteOwner);
    }

    // Counts operator tickets on the current shared connection, to prove a refused login issued
    // none.
    static int ticketsOnServer()
    {
        return SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM pkg_mervo.bilhete_operador")).toInt();
    }

    // The parameter list a host hands over for a connection the module opens itself.
    static QStringList loginParams(const QStringList &extra = {}, const QString &password = OperatorPassword)
    {
        // The server name is the cluster's socket folder, so the connection goes over a local
        // socket. Extra lines come after PASSWORD: loginParams({"LANGUAGE=2"}) gives six lines
        // with LANGUAGE=2 last.
        QStringList params{
            QStringLiteral("SERVER NAME=") + test::TestCluster::socketDir(),
            QStringLiteral("PORT=") + QString::number(test::TestCluster::port()),
            QStringLiteral("DATABASE NAME=") + db_->name(),
            QStringLiteral("USER NAME=") + Operator,
            QStringLiteral("PASSWORD=") + password,
        };
        return params + extra;
    }

    // Created in SetUpTestSuite and deleted in TearDownTestSuite.
    static test::TestDatabase *db_;
    // Per-test folder holding the redirected settings files; removed with the fixture.
    QTemporaryDir settingsDir_;
    // The shared connection as it was when the test began.
    QSqlDatabase saved_;
};
test::TestDatabase *DataModuleTest::db_ = nullptr;

TEST_F(DataModuleTest, OwnConnectionIsTheApplicationLoginBoundToTheOperatorWithFormatsAndCompany)
{
    TDataModule_Library module;
    // Keys come in mixed case ("default company", "LANGUAGE"), yet the company 3 is still read, so
    // key matching ignores case.
    module.setParams(loginParams({QStringLiteral("default company=3"), QStringLiteral("LANGUAGE=2")}));
    module.openConnection();
    ASSERT_TRUE(module.connected());
    EXPECT_TRUE(module.ownsConnection());
    // The module registers the connection it owns under the name Data_Base.
    EXPECT_EQ(Data_Base().connectionName(), QStringLiteral("Data_Base"));

    // The server session belongs to the application login; the operator is bound only through the
    // ticket, as RetornaUsuario shows next.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT session_user")), QStringLiteral("mervo_app"));
    EXPECT_EQ(RetornaUsuario(), Operator.toUpper()); // the operator bound by the ticket
    EXPECT_EQ(RetornaEmpresa(), 3);
    // Connecting sets ISO date output with day-month-year input order.
    EXPECT_EQ(scalarText(QStringLiteral("SHOW datestyle")), QStringLiteral("ISO, DMY"));

    // SetEmpresa changes the company of the live session, and it reads back at once.
    module.SetEmpresa(9);
    EXPECT_EQ(RetornaEmpresa(), 9);

    // Closing an owned connection invalidates the shared handle and removes the Data_Base
    // registration, so a later openConnection starts from nothing.
    module.closeConnection();
    EXPECT_FALSE(module.connected());
    EXPECT_FALSE(Data_Base().isValid());
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("Data_Base")));
}

TEST_F(DataModuleTest, OperatorsOwnLoginReachesNoTableWhileTheModulesConnectionWorks)
{
    // The operator's password alone (psql, any client): every table is refused.
    {
        // The operator's own login, with no role password and no ticket.
        QSqlDatabase plain = db_->openConnection(QStringLiteral("plain_operator"), Operator, OperatorPassword);
        ASSERT_TRUE(plain.isOpen());
        for (const QString &statement :
             {QStringLiteral("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso) "
                             "VALUES (990001, 1, 1, 1)"),
              QStringLiteral("SELECT count(*) FROM mervo_pcp.ordem_producao"),
              QStringLiteral("DELETE FROM mervo.mervo_session")}) {
            QSqlQuery query(plain);
            // Each statement must fail with a permission error, not just any error; the server
            // text is printed when it does not match.
            EXPECT_FALSE(query.exec(statement)) << statement.toStdString();
            EXPECT_TRUE(query.lastError().databaseText().contains(QStringLiteral("permission denied")))
                << query.lastError().databaseText().toStdString();
        }
    }
    // The named connection is removed only after the block, once plain, its last handle, is gone.
    test::TestDatabase::closeConnection(QStringLiteral("plain_operator"));

    // The module's connection, after the role password check, works as the same operator.
    TDataModule_Library module;
    module.setParams(loginParams());
    module.openConnection();
    ASSERT_TRUE(module.connected());
    EXPECT_EQ(RetornaUsuario(), Operator.toUpper());
    // The table read that was refused above now runs, and InsereClausulaIn writes without
    // throwing.
    EXPECT_NO_THROW(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM mervo_pcp.ordem_producao")));
    EXPECT_NO_THROW(InsereClausulaIn(5, 1));
    module.closeConnection();
}

// One row of the default-company table: name becomes the test's suffix, and expected is the
// company RetornaEmpresa must report.
struct CompanyCase {
    const char *name;
    const char *line; // nullptr: no "DEFAULT COMPANY" line
    int expected;
};
class DefaultCompanyTest : public DataModuleTest, public ::testing::WithParamInterface<CompanyCase> {};

TEST_P(DefaultCompanyTest, ConnectSetsTheCompanyOfTheParameterList)
{
    const CompanyCase &c = GetParam();
    TDataModule_Library module;
    // A null line passes no extra parameter, so the absent case is tested apart from an empty
    // value.
    module.setParams(loginParams(c.line ? QStringList{QString::fromUtf8(c.line)} : QStringList{}));
    module.openConnection();
    EXPECT_EQ(RetornaEmpresa(), c.expected);
    module.closeConnection();
}

// Letters, an empty value and a missing line all fall back to company 1, while blanks around a
// number are ignored: " 4 " gives 4.
INSTANTIATE_TEST_SUITE_P(Values, DefaultCompanyTest,
                         ::testing::Values(CompanyCase{"number", "DEFAULT COMPANY=7", 7},
                                           CompanyCase{"letters", "DEFAULT COMPANY=ABC", 1},
                                           CompanyCase{"empty", "DEFAULT COMPANY=", 1},
                                           CompanyCase{"absent", nullptr, 1},
                                           CompanyCase{"blanks", "DEFAULT COMPANY= 4 ", 4}),
                         [](const ::testing::TestParamInfo<CompanyCase> &param) { return std::string(param.param.name); });

// A role password setting and a file permission that must each lead to refusal.
struct RolePasswordCase {
    const char *name;
    QVariant password;     // the setting RolePassword
    bool readableByOthers; // the settings file's permissions
};
class RolePasswordTest : public DataModuleTest, public ::testing::WithParamInterface<RolePasswordCase> {};

TEST_P(RolePasswordTest, RolePasswordTheServerDoesNotAcceptRefusesTheConnectionAndWritesNothing)
{
    const RolePasswordCase &c = GetParam();
    // Replaces the password SetUp wrote. In the readable-by-others case the value is right, and
    // the loosened permissions alone must cause the refusal.
    setInstallation(setting::RolePassword, c.password, c.readableByOthers);
    // Counted on the suite's shared connection before the module tries to log in.
    const int ticketsBefore = ticketsOnServer();
    TDataModule_Library module;
    module.setParams(loginParams());
    try {
        module.openConnection();
        FAIL() << "connection opened";
    } catch (const DatabaseError &e) {
        // The message is fixed text and must not echo the configured role password.
        EXPECT_EQ(e.message(), QStringLiteral("Senha ausente ou inválida para o papel MERVO_USER."));
        EXPECT_FALSE(e.message().contains(RolePassword));
    }
    EXPECT_FALSE(module.connected());
    // Neither the main connection nor the one named Data_Base_Login may stay registered after the
    // refusal.
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("Data_Base")));
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("Data_Base_Login")));
    // ticketsOnServer runs on the shared connection, so the suite's own connection is made shared
    // again before counting.
    SetDataBase(db_->connection());
    EXPECT_EQ(ticketsOnServer(), ticketsBefore); // not even the operator's ticket was issued
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RolePasswordTest,
    ::testing::Values(RolePasswordCase{"wrong", QStringLiteral("outra"), false},
                      RolePasswordCase{"absent", QVariant(), false},
                      RolePasswordCase{"right_but_file_readable_by_others", RolePassword, true}),
    [](const ::testing::TestParamInfo<RolePasswordCase> &param) { return std::string(param.param.name); });

TEST_F(DataModuleTest, RefusedLoginRaisesTheServersTextAndKeepsNoConnection)
{
    TDataModule_Library module;
    // A wrong operator password, so the server itself rejects the login.
    module.setParams(loginParams({}, QStringLiteral("errada")));
    try {
        module.openConnection();
        FAIL() << "connection opened";
    } catch (const DatabaseError &e) {
        // The server's own refusal text reaches the DatabaseError message; e.what() is printed on
        // mismatch.
        EXPECT_TRUE(e.message().contains(QStringLiteral("password authentication failed"))) << e.what();
    }
    EXPECT_FALSE(module.connected());
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("Data_Base")));
}

TEST_F(DataModuleTest, AdoptedConnectionSharesTheHostsSessionAndTransaction)
{
    // The host's connection: the application login, bound to the operator by their ticket.
    QSqlDatabase host = db_->openOperatorSession(QStringLiteral("host_session"), Operator, OperatorPassword);
    ASSERT_TRUE(host.isOpen());
    // Company 5 is set on the host session; the module must keep it even though its parameter list
    // says DEFAULT COMPANY=1.
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(:empresa)"), host).bind(QStringLiteral("empresa"), 5).exec();
    {
        TDataModule_Library module;
        module.setParams(loginParams({QStringLiteral("DEFAULT COMPANY=1")}));
        // The module takes the host's handle instead of opening a connection, so it does not own
        // it.
        module.adoptConnection(host);
        EXPECT_TRUE(module.connected());
        EXPECT_FALSE(module.ownsConnection());

        // The connect handler did not run: the host's operator and company stay.
        EXPECT_EQ(scalarText(QStringLiteral("SELECT session_user")), QStringLiteral("mervo_app"));
        EXPECT_EQ(RetornaUsuario(), Operator.toUpper());
        EXPECT_EQ(RetornaEmpresa(), 5);
        // Workers will bind the same operator with a ticket of the module's own.
        EXPECT_FALSE(connectionProfile().ticket.isEmpty());
        // Equal backend process ids show that the module's statements run in the host's server
        // session, not in a second connection with the same login.
        EXPECT_EQ(scalarText(QStringLiteral("SELECT pg_backend_pid()")), scalarTextOn(host, QStringLiteral("SELECT pg_backend_pid()")));

        // A transaction the host opens covers the module's statements.
        ASSERT_TRUE(host.transaction());
        // The insert goes through the module inside the host's transaction. After the host rolls
        // back, no row with key 77 remains, so both share one transaction.
        InsereClausulaIn(77, 1);
        host.rollback();
        EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM mervo.clausula_in WHERE chave = 77")).toInt(), 0);

        module.closeConnection(); // lets go; the host keeps its connection open
        EXPECT_FALSE(Data_Base().isValid());
        EXPECT_TRUE(host.isOpen());
    }
    // The last copy of the handle is dropped before the connection name is removed.
    host = QSqlDatabase();
    test::TestDatabase::closeConnection(QStringLiteral("host_session"));
}

TEST_F(DataModuleTest, AdoptingAClosedHandleRaises)
{
    TDataModule_Library module;
    // A default QSqlDatabase is not open; adoptConnection throws DatabaseError and the module
    // stays disconnected.
    EXPECT_THROW(module.adoptConnection(QSqlDatabase()), DatabaseError);
    EXPECT_FALSE(module.connected());
}

TEST_F(DataModuleTest, DesignTimeParametersCarryTheInstallationsServerButNoPassword)
{
    // The installation settings supply the server and user names for the design-time list.
    setInstallation(setting::ServerName, QStringLiteral("servidor-banco"));
    setInstallation(setting::UserName, QStringLiteral("estacao"));
    TDataModule_Library module;
    // Params() with no setParams call gives the design-time defaults.
    const QStringList params = module.Params();
    EXPECT_TRUE(params.contains(QStringLiteral("DEFAULT COMPANY=1")));
    EXPECT_TRUE(params.contains(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")));
    // Keys match regardless of case: "server name" and "USER NAME" both find their lines.
    EXPECT_EQ(module.paramValue(QStringLiteral("server name")), QStringLiteral("servidor-banco"));
    EXPECT_EQ(module.paramValue(QStringLiteral("USER NAME")), QStringLiteral("estacao"));
    // No line may start with PASSWORD in any case or carry the role password.
    for (const QString &line : params) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("PASSWORD"), Qt::CaseInsensitive)) << line.toStdString();
        EXPECT_FALSE(line.contains(RolePassword));
    }
}

TEST_F(DataModuleTest, BuiltInTextsTranslationIsReadFromTheHostFolderAndNeverWritten)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TDataModule_Library module;
    EXPECT_FALSE(module.loadBuiltInTextsTranslation(folder.path())); // no file: nothing happens
    EXPECT_EQ(module.cxLocalizer(), nullptr);

    const QString file = folder.filePath(QStringLiteral("traducaoqt.qm"));
    // Copies the catalogue the build points to into the temporary folder, under the file name the
    // module looks for.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MERVO_BUILTIN_TEXTS_QM), file));
    // The file is made read-only and the folder loses write permission, so any write by the module
    // there would fail.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    // SHA-256 of the file's bytes, taken before and after loading to show the content did not
    // change.
    const auto checksum = [&file] {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray before = checksum();
    const QDateTime modified = QFileInfo(file).lastModified();

    ASSERT_TRUE(module.loadBuiltInTextsTranslation(folder.path()));
    ASSERT_NE(module.cxLocalizer(), nullptr);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    // A standard Cancel button made after loading shows the translated text, so the translation is
    // installed for the whole application.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));

    EXPECT_EQ(checksum(), before);
    EXPECT_EQ(QFileInfo(file).lastModified(), modified);
    // No file other than the catalogue appears in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("traducaoqt.qm")});
    // Write permission is given back so QTemporaryDir can delete the folder.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
