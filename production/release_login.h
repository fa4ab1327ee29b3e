#pragma once

// "Login para Liberação": a second person confirms a decision by typing a database user and
// password. The password opens a connection of the window's own to the same server and
// database as the shared connection, only to take a one-time ticket for that person, and is
// closed at once; the shared connection spends the ticket (pkg_mervo.confirma_bilhete) and the
// server names the person it proved. Nothing of the password is kept.

#include "ui/common/base_forms.h"

#include <QSqlDatabase>
#include <QString>

class QLabel;
class QLineEdit;

namespace mervo {

class TF_LoginLiberacaoPesagemDesossa : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_LoginLiberacaoPesagemDesossa(QWidget *parent = nullptr);
    ~TF_LoginLiberacaoPesagemDesossa() override;

    QLabel *Label1;        // "Digite o nome e a Senha do Usuário"
    QLabel *userLabel;     // "Usuário"
    QLineEdit *Edit1;
    QLabel *passwordLabel; // "Senha"
    QLineEdit *Edit2;      // masked
    // SpeedButton2 "&OK" and SpeedButton1 "&Cancela" come from the base dialog.

    // The login succeeded (false until an OK proved the credentials).
    bool Conected = false;
    // The account that proved itself, as the server named it (upper case, as user names are
    // stored); empty until then.
    QString usuarioLiberacao;

    // The release connection (named per window): open only while an OK proves the password,
    // closed and removed again before OK returns.
    QSqlDatabase Database_Login() const;

    void FormActivate() override;
    void B_OkClick() override;
    void B_CancelClick() override;
    // Enter runs OK and Escape runs Cancel.
    bool FormKeyDown(QKeyEvent *event) override;
    void retranslate() override;

private:
    void disconnectLogin();

    QString connectionName_;
};

} // namespace mervo
