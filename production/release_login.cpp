#include "production/release_login.h"

#include "db/connection_profile.h"
#include "db/data_base.h"
#include "db/database_routines.h"
#include "db/transaction.h"
#include "ui/common/modal_result.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QUuid>
#include <QVBoxLayout>

namespace mervo {

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(QWidget *parent)
    : TFilter5(parent),
      connectionName_(QStringLiteral("Database_Login_") + QUuid::createUuid().toString(QUuid::Id128))
{
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    Label1 = new QLabel(ClientArea);
    Label1->setObjectName(QStringLiteral("Label1"));
    userLabel = new QLabel(ClientArea);
    userLabel->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(ClientArea);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(30);
    passwordLabel = new QLabel(ClientArea);
    passwordLabel->setObjectName(QStringLiteral("Label3"));
    Edit2 = new QLineEdit(ClientArea);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    userLabel->setBuddy(Edit1);
    passwordLabel->setBuddy(Edit2);

    auto *layout = new QVBoxLayout(ClientArea);
    layout->addWidget(Label1);
    layout->addWidget(userLabel);
    layout->addWidget(Edit1);
    layout->addWidget(passwordLabel);
    layout->addWidget(Edit2);
    TF_LoginLiberacaoPesagemDesossa::retranslate();
}

void TF_LoginLiberacaoPesagemDesossa::retranslate()
{
    TFilter5::retranslate();
    setWindowTitle(tr("Login para Liberação"));
    Label1->setText(tr("Digite o nome e a Senha do Usuário"));
    userLabel->setText(tr("Usuário"));
    passwordLabel->setText(tr("Senha"));
}

TF_LoginLiberacaoPesagemDesossa::~TF_LoginLiberacaoPesagemDesossa()
{
    disconnectLogin();
    QSqlDatabase::removeDatabase(connectionName_);
}

QSqlDatabase TF_LoginLiberacaoPesagemDesossa::Database_Login() const
{
    return QSqlDatabase::database(connectionName_, false);
}

void TF_LoginLiberacaoPesagemDesossa::FormActivate()
{
    TFilter5::FormActivate();
    Edit1->setText(RetornaUsuario());
    Edit2->setFocus();
}

bool TF_LoginLiberacaoPesagemDesossa::FormKeyDown(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        B_OkClick();
        return true;
    case Qt::Key_Escape:
        B_CancelClick();
        return true;
    default:
        return TFilter5::FormKeyDown(event);
    }
}

void TF_LoginLiberacaoPesagemDesossa::disconnectLogin()
{
    if (!QSqlDatabase::contains(connectionName_))
        return;
    QSqlDatabase login = QSqlDatabase::database(connectionName_, false);
    login.close();
}

void TF_LoginLiberacaoPesagemDesossa::B_OkClick()
{
    disconnectLogin();
    // Operators are login roles, whose names are lower case; user names are shown and stored in
    // upper case, so the typed name is matched without regard to case. The password is sent as
    // typed: the server compares passwords with their case.
    const QString user = Edit1->text().trimmed().toLower();
    const QString password = Edit2->text();
    QString proved;
    // Without a user or a password the client library would fall back to the environment or a
    // password file of this computer; such a login proves nothing, so it is not attempted.
    if (!user.isEmpty() && !password.isEmpty()) {
        try {
            // The typed password opens a connection of this window's own, which gives a one-time
            // ticket for that person and closes again; the server spends the ticket on the
            // shared connection and names the person it proves. No password stays anywhere.
            const QString ticket = proveOperator(profileOf(Data_Base()), user, password, connectionName_);
            Transaction confirmation;
            proved = confirmTicket(Data_Base(), ticket);
            confirmation.commit();
        } catch (...) {
            proved.clear(); // every failure of the attempt looks the same to the caller
        }
    }
    Conected = !proved.isEmpty();
    usuarioLiberacao = proved.toUpper();
    QDialog::done(Conected ? mrOk : mrCancel);
}

void TF_LoginLiberacaoPesagemDesossa::B_CancelClick()
{
    disconnectLogin();
    QDialog::done(mrCancel);
}

} // namespace mervo
