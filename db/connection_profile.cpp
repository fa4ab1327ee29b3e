#include "db/connection_profile.h"

#include "core/errors.h"
#include "db/sql_error.h"
#include "db/sql_query.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace mervo {

namespace {
QMutex &profileMutex()
{
    static QMutex mutex;
    return mutex;
}

ConnectionProfile &storedProfile()
{
    static ConnectionProfile profile;
    return profile;
}

bool isRoleName(const QString &role)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return pattern.match(role).hasMatch();
}
} // namespace

ConnectionProfile connectionProfile()
{
    QMutexLocker lock(&profileMutex());
    return storedProfile();
}

void setConnectionProfile(const ConnectionProfile &profile)
{
    QMutexLocker lock(&profileMutex());
    storedProfile() = profile;
}

void clearConnectionProfile()
{
    QMutexLocker lock(&profileMutex());
    storedProfile() = ConnectionProfile();
}

void setProfileCompany(double company)
{
    QMutexLocker lock(&profileMutex());
    storedProfile().company = company;
}

ConnectionProfile profileOf(const QSqlDatabase &connection)
{
    ConnectionProfile profile;
    profile.driver = connection.driverName();
    profile.host = connection.hostName();
    profile.port = connection.port();
    profile.database = connection.databaseName();
    profile.user = connection.userName();
    profile.password = connection.password();
    profile.options = connection.connectOptions();
    return profile;
}

QSqlDatabase openProfileConnection(const ConnectionProfile &profile, const QString &name)
{
    if (!profile.usable())
        throw DatabaseError(QCoreApplication::translate("mervo::Database", "Não há dados para abrir outra conexão com o banco de dados."));
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(profile.driver, name);
        connection.setHostName(profile.host);
        connection.setPort(profile.port);
        connection.setDatabaseName(profile.database);
        connection.setUserName(profile.user);
        connection.setPassword(profile.password);
        connection.setConnectOptions(profile.options.isEmpty() ? QStringLiteral("connect_timeout=10") : profile.options);
        QString failure;
        if (!connection.open()) {
            failure = serverErrorText(connection.lastError());
        } else {
            try {
                applySessionState(connection, profile);
                return connection;
            } catch (const DatabaseError &error) {
                failure = error.message();
            }
            connection.close();
        }
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DatabaseError(failure);
    }
}

void applySessionState(const QSqlDatabase &connection, const ConnectionProfile &profile)
{
    if (!profile.role.isEmpty()) {
        // The role's rights come only after the server accepted the installation's role
        // password (bound, never written into the statement, a log or a message).
        const bool accepted = [&] {
            SqlQuery check(QStringLiteral("SELECT pkg_mervo.verifica_senha_papel(:senha)"), connection);
            check.bind(QStringLiteral("senha"), profile.rolePassword).exec();
            return check.next() && check.value(0).toBool();
        }();
        if (!accepted)
            throw DatabaseError(QCoreApplication::translate("mervo::Database", "Senha ausente ou inválida para o papel %1.").arg(profile.role.toUpper()));
        // A role name cannot be bound; only a plain lower-case identifier is pasted.
        if (!isRoleName(profile.role))
            throw DatabaseError(QCoreApplication::translate("mervo::Database", "Papel inválido: %1").arg(profile.role));
        SqlQuery(QStringLiteral("SET ROLE %1").arg(profile.role), connection).exec();
    }
    SqlQuery(QStringLiteral("SELECT mervo.set_nls_parameters()"), connection).exec();
    if (profile.company > 0) {
        SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(:empresa)"), connection)
            .bind(QStringLiteral("empresa"), profile.company)
            .exec();
    }
}

} // namespace mervo
