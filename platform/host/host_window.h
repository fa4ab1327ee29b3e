#pragma once

#include "platform/host/host_session.h"
#include "platform/host/module_loader.h"

#include <QDialog>
#include <QMainWindow>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace host {

// Login form of the enterprise system stand-in: server, database, user, password, company and
// language.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(HostSession &session, const LoginData &defaults, QWidget *parent = nullptr);
    int company() const;
    int language() const;

private:
    void tryLogin();
    void loadCompanies();

    HostSession &session_;
    QLineEdit *server_;
    QSpinBox *port_;
    QLineEdit *database_;
    QLineEdit *user_;
    QLineEdit *password_;
    QComboBox *company_;
    QComboBox *language_;
    bool loggedIn_ = false;
};

// The host's main window: a menu that opens "Entrada Produção" from the loaded module, and the
// station check of this workstation (a program of its own beside the host, on its own connection
// with the installation's application login; it inherits the host's environment, so no password
// goes on its command line).
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    HostWindow(HostSession &session, ModuleLoader &module, int company, int language, QWidget *parent = nullptr);

private:
    void openStationCheck();

    HostSession &session_;
    int company_;
    int language_;
};

} // namespace host
