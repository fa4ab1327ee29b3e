#include "module/data_module.h"

#include "db/data_base.h"
#include "core/errors.h"
#include "db/connection_profile.h"
#include "db/sql_error.h"
#include "db/sql_query.h"
#include "core/session_parameters.h"
#include "module/installation_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QTranslator>

namespace mervo {

TDataModule_Library *DataModule_Library = nullptr;

namespace {

QString connectionName() { return QString::fromLatin1(TDataModule_Library::OwnConnectionName); }

// First value among the names (the parameter list's own names first, then aliases).
QString firstValue(const TDataModule_Library &module, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        const QString value = module.paramValue(QString::fromLatin1(name));
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject *parent)
    : QObject(parent), siLangDispatcher_Main(new LanguageDispatcher(this)), params_(designTimeParams())
{
    setObjectName(QStringLiteral("DataModule_Library"));
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    closeConnection();
    if (cxLocalizer_)
        QCoreApplication::removeTranslator(cxLocalizer_);
}

void TDataModule_Library::DataModuleCreate()
{
    // The translation of the built-in widget texts sits beside the host's executable, if at all.
    loadBuiltInTextsTranslation(QCoreApplication::applicationDirPath());
}

bool TDataModule_Library::loadBuiltInTextsTranslation(const QString &folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(BuiltInTextsFile));
    if (!QFileInfo(path).isFile())
        return false;
    auto *translator = new QTranslator(this);
    translator->setObjectName(QStringLiteral("cxLocalizer"));
    if (!translator->load(path)) {
        delete translator;
        return false;
    }
    if (cxLocalizer_) {
        QCoreApplication::removeTranslator(cxLocalizer_);
        delete cxLocalizer_;
    }
    cxLocalizer_ = translator;
    QCoreApplication::installTranslator(cxLocalizer_);
    return true;
}

QStringList TDataModule_Library::designTimeParams()
{
    QStringList params{
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
    const QList<QPair<QString, QString>> installation = {
        {QStringLiteral("SERVER NAME"), setting::ServerName},
        {QStringLiteral("PORT"), setting::Port},
        {QStringLiteral("DATABASE NAME"), setting::DatabaseName},
        {QStringLiteral("USER NAME"), setting::UserName},
    };
    for (const auto &[name, key] : installation) {
        const QString value = installationSetting(key).toString();
        if (!value.isEmpty())
            params.append(name + u'=' + value);
    }
    return params;
}

QString TDataModule_Library::paramValue(const QString &name) const
{
    return SessionParameters(params_).value(name);
}

double TDataModule_Library::defaultCompany(const QStringList &params)
{
    const SessionParameters parameters(params);
    if (!parameters.contains(u"DEFAULT COMPANY"))
        return 1;
    bool ok = false;
    const double company = QLocale().toDouble(parameters.value(u"DEFAULT COMPANY").trimmed(), &ok);
    return ok ? company : 1;
}

bool TDataModule_Library::connected() const
{
    return (own_ || adopted_) && Data_Base().isValid() && Data_Base().isOpen();
}

void TDataModule_Library::openConnection()
{
    closeConnection();
    ConnectionProfile server;
    server.host = firstValue(*this, {"SERVER NAME", "HOST", "HOSTNAME"});
    const QString port = firstValue(*this, {"PORT"});
    if (!port.isEmpty())
        server.port = port.toInt();
    server.database = firstValue(*this, {"DATABASE NAME", "DATABASE", "DBNAME"});
    const QString options = paramValue(QStringLiteral("CONNECT OPTIONS"));
    server.options = options.isEmpty() ? QStringLiteral("connect_timeout=10") : options;
    // Without a role password libpq would try the environment or a password file of this
    // computer: refused before anything is tried.
    const QString password = rolePassword();
    if (password.isEmpty())
        throw DatabaseError(rolePasswordRefusedText());
    {
        // The working connection logs in as the application login with the installation's role
        // password, which the server checks; the password stays in this process's memory (the
        // connection keeps it) for worker threads and a reconnection. A refusal here is the
        // role password's: nothing has been written yet.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName());
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setDatabaseName(server.database);
        db.setUserName(applicationLogin());
        db.setPassword(password);
        db.setConnectOptions(server.options);
        if (!db.open()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName());
            throw DatabaseError(rolePasswordRefusedText());
        }
        SetDataBase(db);
    }
    own_ = true;
    try {
        // The operator proves who they are with their own login (its password goes with that
        // connection), and the ticket it gives binds them to the working connection.
        const QString ticket = proveOperator(server, firstValue(*this, {"USER NAME", "USER"}),
                                             paramValue(QStringLiteral("PASSWORD")),
                                             connectionName() + QStringLiteral("_Login"));
        Database1AfterConnect(ticket);
    } catch (...) {
        closeConnection();
        throw;
    }
}

void TDataModule_Library::adoptConnection(const QSqlDatabase &hostConnection)
{
    closeConnection();
    requireOpen(hostConnection);
    SetDataBase(hostConnection);
    adopted_ = true;
    adoptedName_ = hostConnection.connectionName();
    // The session state the host gave its connection, so that workers and a reconnection get
    // the same: the application login, the bound operator (through a ticket of their own) and
    // the company.
    ConnectionProfile profile = profileOf(hostConnection);
    SqlQuery state(QStringLiteral("SELECT session_user::text AS login, pkg_mervo.get_usuario() AS usuario, "
                                  "pkg_mervo.get_empresa() AS empresa"));
    state.exec();
    if (state.next()) {
        if (state.value(0).toString() != state.value(1).toString())
            profile.ticket = issueTicket(Data_Base(), ProfileTicketMinutes);
        profile.company = state.value(2).toDouble();
    }
    setConnectionProfile(profile);
}

void TDataModule_Library::closeConnection()
{
    if (own_) {
        own_ = false;
        if (Data_Base().connectionName() == connectionName())
            ResetDataBase();
        {
            QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connectionName());
    }
    clearConnectionProfile();
    if (adopted_) {
        adopted_ = false;
        if (Data_Base().connectionName() == adoptedName_)
            ResetDataBase();
        adoptedName_.clear();
    }
}

void TDataModule_Library::Database1AfterConnect(const QString &ticket)
{
    // 1. the operator, bound to the connection by the ticket of their own login; 2. the
    // server's language, date and number formats; 3. the company of the parameter list. Workers
    // and a reconnection give their connections the same, with the next ticket of the profile.
    ConnectionProfile profile = profileOf(Data_Base());
    redeemTicket(Data_Base(), ticket);
    profile.company = defaultCompany(params_);
    applySessionState(Data_Base(), profile);
    profile.ticket = issueTicket(Data_Base(), ProfileTicketMinutes);
    setConnectionProfile(profile);
}

QString TDataModule_Library::rolePasswordRefusedText()
{
    return QCoreApplication::translate("mervo::Database", "Senha ausente ou inválida para o papel %1.")
        .arg(QStringLiteral("MERVO_USER"));
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(:empresa)")).bind(QStringLiteral("empresa"), empresa).exec();
    setProfileCompany(empresa);
}

} // namespace mervo
