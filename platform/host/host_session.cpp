#include "platform/host/host_session.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSettings>
#include <QSqlQuery>
#include <QVariant>

namespace host {

HostSession::~HostSession()
{
    if (connection_.isValid())
        connection_.close();
    connection_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QString::fromLatin1(ConnectionName));
}

namespace {

QString serverText(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text() : text;
}

// The installation's role password: MERVO_ROLE_PASSWORD, else the setting RolePassword of
// "mervo/database" from a file that only its owner may read (a file open to others gives none).
QString installationRolePassword()
{
    const QString fromEnvironment = qEnvironmentVariable("MERVO_ROLE_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        QSettings file(QSettings::NativeFormat, scope, QStringLiteral("mervo"), QStringLiteral("database"));
        file.setFallbacksEnabled(false);
        if (!file.contains(QStringLiteral("RolePassword")))
            continue;
        constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                              | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        if (QFileInfo(file.fileName()).permissions() & others)
            return QString();
        return file.value(QStringLiteral("RolePassword")).toString();
    }
    return QString();
}

QString installationApplicationLogin()
{
    const QString login = QSettings(QStringLiteral("mervo"), QStringLiteral("database"))
                              .value(QStringLiteral("ApplicationLogin"))
                              .toString()
                              .trimmed();
    return login.isEmpty() ? QStringLiteral("mervo_app") : login;
}

} // namespace

bool HostSession::login(const LoginData &data)
{
    data_ = data;
    data_.password.clear(); // the operator's password is used once, below, and never kept
    if (!connection_.isValid())
        connection_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QString::fromLatin1(ConnectionName));
    connection_.close();
    // 1. The working connection: the application login with the installation's role password,
    //    which the server checks (first, so that a refused role password leaves nothing
    //    behind). The connection keeps that password in this process's memory (never on disk
    //    or in the database): the module opens its worker connections and reconnects with it.
    const QString rolePassword = installationRolePassword();
    if (rolePassword.isEmpty()) {
        error_ = QCoreApplication::translate("host::HostSession", "Senha ausente ou inválida para o papel MERVO_USER.");
        return false;
    }
    connection_.setHostName(data.server);
    connection_.setPort(data.port);
    connection_.setDatabaseName(data.database);
    connection_.setUserName(installationApplicationLogin());
    connection_.setPassword(rolePassword);
    connection_.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!connection_.open()) {
        error_ = QCoreApplication::translate("host::HostSession", "Senha ausente ou inválida para o papel MERVO_USER.");
        return false;
    }
    // 2. The operator's own password proves who logs in; that login holds no rights, only a
    //    one-time ticket for the operator. Its connection (and the password) go at once.
    QString ticket;
    {
        const QString proofName = QString::fromLatin1(ConnectionName) + QStringLiteral("_login");
        {
            QSqlDatabase proof = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), proofName);
            proof.setHostName(data.server);
            proof.setPort(data.port);
            proof.setDatabaseName(data.database);
            proof.setUserName(data.user);
            proof.setPassword(data.password);
            proof.setConnectOptions(QStringLiteral("connect_timeout=10"));
            if (!proof.open()) {
                error_ = serverText(proof.lastError());
            } else {
                QSqlQuery issue(proof);
                if (issue.exec(QStringLiteral("SELECT pkg_mervo.emite_bilhete()")) && issue.next())
                    ticket = issue.value(0).toString();
                else
                    error_ = serverText(issue.lastError());
            }
            proof.close();
        }
        QSqlDatabase::removeDatabase(proofName);
        if (ticket.isEmpty()) {
            connection_.close();
            return false;
        }
    }
    // 3. The ticket binds the operator to it: every record the module writes names them.
    QSqlQuery redeem(connection_);
    redeem.prepare(QStringLiteral("SELECT pkg_mervo.resgata_bilhete($1)"));
    redeem.addBindValue(ticket);
    if (!redeem.exec() || !redeem.next()) {
        error_ = serverText(redeem.lastError());
        redeem = QSqlQuery();
        connection_.close();
        return false;
    }
    redeem = QSqlQuery();
    QSqlQuery(connection_).exec(QStringLiteral("SELECT mervo.set_nls_parameters()"));
    return true;
}

QList<Company> HostSession::companies()
{
    QList<Company> result;
    QSqlQuery query(connection_);
    if (query.exec(QStringLiteral("SELECT codigo_empresa, razao_social FROM mervo_fis.empresa ORDER BY codigo_empresa"))) {
        while (query.next())
            result.append({query.value(0).toInt(), query.value(1).toString()});
    }
    return result;
}

bool HostSession::selectCompany(int code)
{
    QSqlQuery query(connection_);
    query.prepare(QStringLiteral("SELECT pkg_mervo.set_empresa($1)"));
    query.addBindValue(code);
    return query.exec();
}

bool HostSession::writeHandOver(int language, int company)
{
    const QList<QPair<QString, QString>> parameters = {
        {QStringLiteral("SERVER NAME"), data_.server},
        {QStringLiteral("PORT"), QString::number(data_.port)},
        {QStringLiteral("DATABASE NAME"), data_.database},
        {QStringLiteral("USER NAME"), data_.user},
        {QStringLiteral("LANGUAGE"), QString::number(language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(company)},
    };
    QSqlQuery query(connection_);
    query.prepare(QStringLiteral("INSERT INTO mervo.mervo_session (name, c_value, n_value) VALUES ($1, $2, $3)"));
    int order = 1;
    for (const auto &parameter : parameters) {
        query.addBindValue(QStringLiteral("*BDE*") + parameter.first);
        query.addBindValue(parameter.second);
        query.addBindValue(order++);
        if (!query.exec()) {
            error_ = query.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace host
