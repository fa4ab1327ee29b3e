#pragma once

#include <QSqlDatabase>
#include <QString>

namespace mervo {

// How the module's connections reach the database and who works on them.
//
// Operators' own logins hold no rights on the enterprise tables. A connection works with the
// application login (the installation's role password is its password, checked by the server),
// and the operator is bound to it by a one-time ticket: issued on a connection that the
// operator's own password opened (or on a connection already bound to the operator), spent by
// the binding. Every audit column and routine reads the bound operator (RetornaUsuario).
//
// A profile holds what it takes to open another such connection: the application login
// (password included), the next ticket of the operator and the company. Held in process memory
// only: never written to disk, the database, a log or a message.
struct ConnectionProfile {
    QString driver = QStringLiteral("QPSQL");
    QString host;
    int port = -1;
    QString database;
    QString user;
    QString password;
    QString options;

    // A one-time ticket that binds the operator to the next connection opened from the profile;
    // each binding leaves the next ticket in the stored profile. Empty: connections work under
    // their login's own name (a tool, an administrator, the test suites).
    QString ticket;
    double company = 0;

    bool usable() const { return !driver.isEmpty() && !database.isEmpty(); }
};

// How long a ticket waits for its binding: a login's ticket is spent at once; the ticket a
// profile keeps for the next worker connection or reconnection lasts a working day.
inline constexpr int LoginTicketMinutes = 2;
inline constexpr int ProfileTicketMinutes = 24 * 60;

// The profile of the module's connections (set when the module opens or adopts its shared
// connection; empty before). Thread-safe.
ConnectionProfile connectionProfile();
void setConnectionProfile(const ConnectionProfile &profile);
void clearConnectionProfile();
// Keeps the profile's company in step when the shared connection switches company.
void setProfileCompany(double company);

// The login part of a profile, taken from an open connection's own settings.
ConnectionProfile profileOf(const QSqlDatabase &connection);

// Opens a new connection under `name` with the profile's login and gives it the profile's
// session state; on any failure nothing stays registered and DatabaseError propagates.
QSqlDatabase openProfileConnection(const ConnectionProfile &profile, const QString &name);

// Gives an open connection the profile's session state: the operator (binding the stored
// profile's ticket and keeping the next one), the server's formats and the company.
void applySessionState(const QSqlDatabase &connection, const ConnectionProfile &profile);

// --- operator tickets -----------------------------------------------------------------------
// Proves a person by password: opens a connection of its own under `connectionName` with the
// login of `server` (host, port, database, options) and the given user and password, takes a
// ticket for that person and closes it again. Nothing of the password stays. DatabaseError
// with the server's text when the login or the ticket is refused.
QString proveOperator(const ConnectionProfile &server, const QString &user, const QString &password,
                      const QString &connectionName);
// A ticket for the person of an open connection (its own operator login, or its bound operator).
QString issueTicket(const QSqlDatabase &connection, int validMinutes = LoginTicketMinutes);
// Spends a ticket and binds its operator to the connection; returns the operator.
QString redeemTicket(const QSqlDatabase &connection, const QString &ticket);
// Spends a ticket without binding it; returns the person it proves.
QString confirmTicket(const QSqlDatabase &connection, const QString &ticket);

} // namespace mervo
