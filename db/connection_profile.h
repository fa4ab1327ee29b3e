#pragma once

#include <QSqlDatabase>
#include <QString>

namespace mervo {

// What it takes to open another connection as the operator, and the session state every
// connection of the module carries: the login (password included), the application role
// and the proof of its password, the company. (The language is the process's: Qt's translators
// serve every thread; the server's formats come with the session state.)
//
// Held in process memory only: never written to disk, the database, a log or a message.
struct ConnectionProfile {
    QString driver = QStringLiteral("QPSQL");
    QString host;
    int port = -1;
    QString database;
    QString user;
    QString password;
    QString options;

    // The application role the connection runs as after SET ROLE (empty: the login's own
    // rights), and the installation's role password that the server checks first.
    QString role;
    QString rolePassword;
    double company = 0;

    bool usable() const { return !driver.isEmpty() && !database.isEmpty(); }
};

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

// Gives an open connection the profile's session state: the role (after the server accepts
// the role password), the server's formats and the company.
void applySessionState(const QSqlDatabase &connection, const ConnectionProfile &profile);

} // namespace mervo
