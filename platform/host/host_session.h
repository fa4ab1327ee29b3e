#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace host {

// What the operator types (or the command line gives) to log in.
struct LoginData {
    QString server;   // host name, or the folder of the server's Unix socket
    int port = 5432;
    QString database;
    QString user;
    QString password;
};

struct Company {
    int code = 0;
    QString name;
};

// The host's own database session: the login, the company and language choice, and the
// hand-over of the session parameters the module reads on DBSync.
class HostSession {
public:
    static constexpr const char *ConnectionName = "host";

    ~HostSession();

    // Logs the operator in: their own password proves them (a one-time ticket), and the host's
    // connection is the application login with the installation's role password, bound to the
    // operator by that ticket. False with errorText() when the server refuses either.
    bool login(const LoginData &data);
    QSqlDatabase &connection() { return connection_; }
    QString errorText() const { return error_; }
    // Where the session logged in (the password is never kept).
    const LoginData &loginData() const { return data_; }

    QList<Company> companies();
    // Sets the connection's company (pkg_mervo.set_empresa).
    bool selectCompany(int code);

    // Writes the "*BDE*" rows for the module: connection parameters (never the password),
    // LANGUAGE and DEFAULT COMPANY, in this order.
    bool writeHandOver(int language, int company);

private:
    LoginData data_;
    QSqlDatabase connection_;
    QString error_;
};

} // namespace host
