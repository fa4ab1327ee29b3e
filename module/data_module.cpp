#include "module/data_module.h"

#include "db/data_base.h"
#include "db/database_error.h"
#include "db/sql_query.h"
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

QString errorText(const QSqlError &error)
{
    const QString server = error.databaseText().trimmed();
    return server.isEmpty() ? error.text().trimmed() : server;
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
    for (const QString &line : params_) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        if (QStringView(line).left(eq).trimmed().compare(QStringView(name).trimmed(), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

double TDataModule_Library::defaultCompany(const QStringList &params)
{
    for (const QString &line : params) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || QStringView(line).left(eq).trimmed().compare(u"DEFAULT COMPANY", Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const double company = QLocale().toDouble(QStringView(line).mid(eq + 1).trimmed(), &ok);
        return ok ? company : 1;
    }
    return 1;
}

bool TDataModule_Library::connected() const
{
    return (own_ || adopted_) && Data_Base().isValid() && Data_Base().isOpen();
}

void TDataModule_Library::openConnection()
{
    closeConnection();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName());
        db.setHostName(firstValue(*this, {"SERVER NAME", "HOST", "HOSTNAME"}));
        const QString port = firstValue(*this, {"PORT"});
        if (!port.isEmpty())
            db.setPort(port.toInt());
        db.setDatabaseName(firstValue(*this, {"DATABASE NAME", "DATABASE", "DBNAME"}));
        db.setUserName(firstValue(*this, {"USER NAME", "USER"}));
        db.setPassword(paramValue(QStringLiteral("PASSWORD")));
        const QString options = paramValue(QStringLiteral("CONNECT OPTIONS"));
        db.setConnectOptions(options.isEmpty() ? QStringLiteral("connect_timeout=10") : options);
        const bool opened = db.open();
        // The password is not kept once the connection is open (or refused).
        db.setPassword(QString());
        if (!opened) {
            const QString text = errorText(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName());
            throw DatabaseError(text);
        }
        SetDataBase(db);
    }
    own_ = true;
    try {
        Database1AfterConnect();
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
    if (adopted_) {
        adopted_ = false;
        if (Data_Base().connectionName() == adoptedName_)
            ResetDataBase();
        adoptedName_.clear();
    }
}

void TDataModule_Library::Database1AfterConnect()
{
    // 1. The application role, after proving the installation's role password to the server.
    //    (The password is bound, never written into the statement, a log or a message.)
    const QString rolePassword = installationSetting(setting::RolePassword).toString();
    const bool accepted = SqlQuery::scalar(QStringLiteral("SELECT pkg_mervo.verifica_senha_papel(:senha)"),
                                           {{QStringLiteral("senha"), rolePassword}})
                              .toBool();
    if (!accepted)
        throw DatabaseError(QCoreApplication::translate("mervo::Database", "Senha ausente ou inválida para o papel MERVO_USER."));
    SqlQuery(QStringLiteral("SET ROLE mervo_user")).exec();
    // 2. The server's language, date and number formats for this connection.
    SqlQuery(QStringLiteral("SELECT mervo.set_nls_parameters()")).exec();
    // 3. The company of the parameter list.
    SetEmpresa(defaultCompany(params_));
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(:empresa)")).bind(QStringLiteral("empresa"), empresa).exec();
}

} // namespace mervo
