#include "platform/host/host_session.h"

#include <QSqlError>
#include <QCoreApplication>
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

bool HostSession::login(const LoginData &data)
{
    data_ = data;
    if (!connection_.isValid())
        connection_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QString::fromLatin1(ConnectionName));
    connection_.close();
    connection_.setHostName(data.server);
    connection_.setPort(data.port);
    connection_.setDatabaseName(data.database);
    connection_.setUserName(data.user);
    connection_.setPassword(data.password);
    connection_.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!connection_.open()) {
        error_ = connection_.lastError().databaseText().trimmed();
        if (error_.isEmpty())
            error_ = connection_.lastError().text();
        return false;
    }
    // The connection keeps the password in this process's memory (never on disk or in the
    // database): the module opens its worker connections and reconnects with it.
    data_.password.clear();
    if (!enableApplicationRole()) {
        connection_.close();
        return false;
    }
    QSqlQuery(connection_).exec(QStringLiteral("SELECT mervo.set_nls_parameters()"));
    return true;
}

bool HostSession::enableApplicationRole()
{
    // Operators do not inherit the rights of mervo_user: the session gets them with SET ROLE
    // once the server has accepted the installation's role password (MERVO_ROLE_PASSWORD, else
    // the setting RolePassword of "mervo/database"). The password is bound, never shown.
    QString rolePassword = qEnvironmentVariable("MERVO_ROLE_PASSWORD");
    if (rolePassword.isEmpty())
        rolePassword = QSettings(QStringLiteral("mervo"), QStringLiteral("database")).value(QStringLiteral("RolePassword")).toString();
    QSqlQuery check(connection_);
    check.prepare(QStringLiteral("SELECT pkg_mervo.verifica_senha_papel($1)"));
    check.addBindValue(rolePassword);
    if (!check.exec() || !check.next() || !check.value(0).toBool()) {
        error_ = QCoreApplication::translate("host::HostSession", "Senha ausente ou inválida para o papel MERVO_USER.");
        return false;
    }
    if (!QSqlQuery(connection_).exec(QStringLiteral("SET ROLE mervo_user"))) {
        error_ = QCoreApplication::translate("host::HostSession", "Não foi possível ativar o papel MERVO_USER.");
        return false;
    }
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
