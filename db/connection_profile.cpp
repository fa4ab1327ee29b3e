/*
 * Keeps one process-wide connection profile behind a mutex and opens further connections from it,
 * each given the session state: the operator bound by a one-time ticket, the server's formats and
 * the company. Binding spends the stored ticket and stores the next one while a second mutex is
 * held, so connections opened at once each spend a different ticket. Proving an operator opens a
 * throw-away connection with their password, takes a ticket and removes that connection. The
 * ticket operations are single-value server function calls.
 */
#include "db/connection_profile.h"

#include "core/errors.h"
#include "db/sql_error.h"
#include "db/sql_query.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace mervo {

namespace {
QMutex &profileMutex()
{
    static QMutex mutex;
    return mutex;
}

ConnectionProfile &storedProfile()
{
    // Read and written only while profileMutex is held.
    static ConnectionProfile profile;
    return profile;
}

// Serialises the use of the stored profile's ticket: each ticket binds one connection only.
QMutex &ticketMutex()
{
    static QMutex mutex;
    return mutex;
}

void setProfileTicket(const QString &ticket)
{
    QMutexLocker lock(&profileMutex());
    storedProfile().ticket = ticket;
}

QString textOf(const QSqlDatabase &connection, const QString &statement, const QString &name, const QVariant &value)
{
    SqlQuery query(statement, connection);
    query.bind(name, value).exec();
    // A result with no row gives an empty text.
    return query.next() ? query.value(0).toString() : QString();
}

// Binds the stored profile's ticket to the connection and keeps the ticket it leaves for the
// next connection. Two threads opening connections at once take one ticket each, in turn.
void bindProfileOperator(const QSqlDatabase &connection)
{
    QMutexLocker lock(&ticketMutex());
    // The ticket spent is the stored profile's current one, not the one in the profile passed to
    // applySessionState, which only decides whether to bind; profileMutex is taken inside
    // ticketMutex here and never the other way round.
    const QString ticket = connectionProfile().ticket;
    if (ticket.isEmpty())
        return;
    redeemTicket(connection, ticket);
    // The redeemed ticket is spent, so the next one is issued on this connection, now bound to the
    // operator, valid ProfileTicketMinutes, and replaces it in the stored profile.
    setProfileTicket(issueTicket(connection, ProfileTicketMinutes));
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
    // A profile without a driver or database is refused before anything is registered under the
    // name.
    if (!profile.usable())
        throw DatabaseError(QCoreApplication::translate("mervo::Database", "Não há dados para abrir outra conexão com o banco de dados."));
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(profile.driver, name);
        connection.setHostName(profile.host);
        connection.setPort(profile.port);
        connection.setDatabaseName(profile.database);
        connection.setUserName(profile.user);
        connection.setPassword(profile.password);
        // Without options a 10-second connect timeout applies; given options replace it entirely.
        connection.setConnectOptions(profile.options.isEmpty() ? QStringLiteral("connect_timeout=10") : profile.options);
        QString failure;
        if (!connection.open()) {
            failure = serverErrorText(connection.lastError());
        } else {
            try {
                applySessionState(connection, profile);
                // On success the connection stays registered under the name, and its removal is
                // left to the caller.
                return connection;
            } catch (const DatabaseError &error) {
                failure = error.message();
            }
            // Reached only after the session state failed on an open connection.
            connection.close();
        }
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        // The message is the server's text for a refused open, or the session step's error
        // message.
        throw DatabaseError(failure);
    }
}

void applySessionState(const QSqlDatabase &connection, const ConnectionProfile &profile)
{
    if (!profile.ticket.isEmpty())
        bindProfileOperator(connection);
    SqlQuery(QStringLiteral("SELECT mervo.set_nls_parameters()"), connection).exec();
    // The default company 0, or any negative value, selects no company.
    if (profile.company > 0) {
        SqlQuery(QStringLiteral("SELECT pkg_mervo.set_empresa(:empresa)"), connection)
            .bind(QStringLiteral("empresa"), profile.company)
            .exec();
    }
}

QString proveOperator(const ConnectionProfile &server, const QString &user, const QString &password,
                      const QString &connectionName)
{
    QString ticket;
    QString failure;
    {
        // An empty driver falls back to Qt's PostgreSQL driver QPSQL.
        QSqlDatabase login = QSqlDatabase::addDatabase(server.driver.isEmpty() ? QStringLiteral("QPSQL") : server.driver,
                                                       connectionName);
        login.setHostName(server.host);
        login.setPort(server.port);
        login.setDatabaseName(server.database);
        login.setConnectOptions(server.options.isEmpty() ? QStringLiteral("connect_timeout=10") : server.options);
        login.setUserName(user);
        login.setPassword(password);
        if (!login.open()) {
            failure = serverErrorText(login.lastError());
        } else {
            try {
                // Uses the default LoginTicketMinutes (2), since this ticket is to be spent at
                // once.
                ticket = issueTicket(login);
            } catch (const DatabaseError &error) {
                failure = error.message();
            }
        }
        // The password goes with the connection; the ticket is the only proof that stays.
        login.close();
        // Clears the password from the registered connection's settings before removeDatabase
        // drops it.
        login.setPassword(QString());
    }
    QSqlDatabase::removeDatabase(connectionName);
    // A call that returns no ticket text is refused like a failed login.
    if (ticket.isEmpty())
        throw DatabaseError(failure);
    return ticket;
}

QString issueTicket(const QSqlDatabase &connection, int validMinutes)
{
    return textOf(connection, QStringLiteral("SELECT pkg_mervo.emite_bilhete(:minutos)"), QStringLiteral("minutos"),
                  validMinutes);
}

QString redeemTicket(const QSqlDatabase &connection, const QString &ticket)
{
    return textOf(connection, QStringLiteral("SELECT pkg_mervo.resgata_bilhete(:bilhete)"), QStringLiteral("bilhete"),
                  ticket);
}

QString confirmTicket(const QSqlDatabase &connection, const QString &ticket)
{
    return textOf(connection, QStringLiteral("SELECT pkg_mervo.confirma_bilhete(:bilhete)"), QStringLiteral("bilhete"),
                  ticket);
}

} // namespace mervo
