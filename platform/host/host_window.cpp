/*
 * Provides the login form and the host's main window. The form's OK button works in two stages:
 * the first press logs in through HostSession, locks the connection fields and loads the
 * companies; a second press accepts once a company is chosen. HostWindow's menus call into the
 * ModuleLoader and start the station check as a separate process.
 */
#include "platform/host/host_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpinBox>

namespace host {

LoginDialog::LoginDialog(HostSession &session, const LoginData &defaults, QWidget *parent)
    : QDialog(parent), session_(session)
{
    setWindowTitle(QStringLiteral("Acesso ao sistema"));
    auto *form = new QFormLayout(this);
    server_ = new QLineEdit(defaults.server, this);
    port_ = new QSpinBox(this);
    // QSpinBox clamps a default port outside 1 to 65535 into that range.
    port_->setRange(1, 65535);
    port_->setValue(defaults.port);
    database_ = new QLineEdit(defaults.database, this);
    user_ = new QLineEdit(defaults.user, this);
    password_ = new QLineEdit(this);
    password_->setEchoMode(QLineEdit::Password);
    company_ = new QComboBox(this);
    // The company box stays disabled until a successful login fills it.
    company_->setEnabled(false);
    language_ = new QComboBox(this);
    // The item data 1, 2 and 3 is what language() returns, the same numbering as the host's
    // --language option.
    language_->addItem(QStringLiteral("Português"), 1);
    language_->addItem(QStringLiteral("Español"), 2);
    language_->addItem(QStringLiteral("English"), 3);
    form->addRow(QStringLiteral("Servidor"), server_);
    form->addRow(QStringLiteral("Porta"), port_);
    form->addRow(QStringLiteral("Banco de dados"), database_);
    form->addRow(QStringLiteral("Usuário"), user_);
    form->addRow(QStringLiteral("Senha"), password_);
    form->addRow(QStringLiteral("Empresa"), company_);
    form->addRow(QStringLiteral("Idioma"), language_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    // OK goes to tryLogin rather than accept, so a refused login keeps the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &LoginDialog::tryLogin);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Returns 0 when the list is empty, because the invalid data converts to 0.
int LoginDialog::company() const { return company_->currentData().toInt(); }
int LoginDialog::language() const { return language_->currentData().toInt(); }

void LoginDialog::tryLogin()
{
    // This is the second press, after a successful login, once the operator has chosen a company.
    if (loggedIn_) {
        accept();
        return;
    }
    LoginData typed{server_->text(), port_->value(), database_->text(), user_->text(), password_->text()};
    // The field is cleared before logging in, so the password is not left in the widget even when
    // the login fails and must be retyped.
    password_->clear();
    if (!session_.login(typed)) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Acesso negado: %1").arg(session_.errorText()));
        return;
    }
    loggedIn_ = true;
    loadCompanies();
    // The fields are locked after login so that the company chosen belongs to the session that is
    // open.
    for (QWidget *w : {static_cast<QWidget *>(server_), static_cast<QWidget *>(port_), static_cast<QWidget *>(database_),
                       static_cast<QWidget *>(user_), static_cast<QWidget *>(password_)})
        w->setEnabled(false);
    // With zero or one company there is nothing to choose, so the dialog closes at once.
    if (company_->count() <= 1)
        accept();
}

void LoginDialog::loadCompanies()
{
    company_->clear();
    // Each item reads "code - name" and carries the code as its data.
    for (const Company &c : session_.companies())
        company_->addItem(QStringLiteral("%1 - %2").arg(c.code).arg(c.name), c.code);
    // The box is enabled only when there are at least two companies to choose from.
    company_->setEnabled(company_->count() > 1);
}

HostWindow::HostWindow(HostSession &session, ModuleLoader &module, int company, int language, QWidget *parent)
    : QMainWindow(parent), session_(session), company_(company), language_(language)
{
    // After login the connection's user is the application login, not the operator.
    setWindowTitle(QStringLiteral("Sistema de Gestão - %1").arg(session.connection().userName()));
    auto *producao = menuBar()->addMenu(QStringLiteral("&Produção"));
    // The lambdas hold the module by reference, so the ModuleLoader must outlive this window.
    producao->addAction(QStringLiteral("&Entrada Produção"), this, [&module] { module.openOrderList(false); });
    producao->addAction(QStringLiteral("Entrada Produção (&modal)"), this, [&module] { module.openOrderList(true); });
    producao->addSeparator();
    producao->addAction(QStringLiteral("&Sair"), this, &QWidget::close);
    auto *ferramentas = menuBar()->addMenu(QStringLiteral("&Ferramentas"));
    ferramentas->addAction(QStringLiteral("&Verificação da Estação"), this, &HostWindow::openStationCheck);
    auto *label = new QLabel(QStringLiteral("Produção → Entrada Produção"), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(800, 500);
}

void HostWindow::openStationCheck()
{
    // The program is looked for next to the host's own executable.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("station-check-window"));
    const LoginData &where = session_.loginData();
    const QStringList arguments = {QStringLiteral("--host"),     where.server,
                                   QStringLiteral("--port"),     QString::number(where.port),
                                   QStringLiteral("--database"), where.database,
                                   QStringLiteral("--company"),  QString::number(company_),
                                   QStringLiteral("--language"), QString::number(language_)};
    // Checking executability first turns a missing file into the warning. A program started
    // detached keeps running on its own, apart from the host.
    if (!QFileInfo(program).isExecutable() || !QProcess::startDetached(program, arguments))
        QMessageBox::warning(this, QStringLiteral("Verificação da Estação"),
                             QStringLiteral("O programa %1 não pôde ser iniciado.").arg(program));
}

} // namespace host
