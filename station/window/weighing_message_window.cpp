/*
 * Builds the weighing message dialog around a JanelaMensagemPesagem, which supplies the text, the
 * font size and whether Continuar shows, and which receives the show and close events and each
 * button press. Cancelar goes straight to the logic object's B_CancelarClick. Continuar first runs
 * the release login dialog and passes its outcome to liberacaoConcluida. After either button, the
 * dialog ends only if the logic object then reports itself fechada. While an instance exists,
 * F_MensagensPesagemDesossa returns it, and instalaJanelaMensagemPesagem registers a handler that
 * runs one window modally per message.
 */
#include "station/window/weighing_message_window.h"

#include "core/exception_guard.h"
#include "production/release_login.h"
#include "ui/common/dialog_runner.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mervo {

namespace {
// Set by the constructor and cleared by the destructor only while it still points at the instance
// being destroyed, so the destruction of an older window cannot erase a newer one's entry.
TF_MensagensPesagemDesossa *janelaAberta = nullptr;
} // namespace

TF_MensagensPesagemDesossa *F_MensagensPesagemDesossa() { return janelaAberta; }

TF_MensagensPesagemDesossa::TF_MensagensPesagemDesossa(JanelaMensagemPesagem &janela, QWidget *parent)
    : TF_Single_Form5(parent), janela_(janela)
{
    setObjectName(QStringLiteral("F_MensagensPesagemDesossa"));
    ToolBar1->hide();
    Label1 = new QLabel(ClientArea);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setText(janela.texto()); // the caller's text, shown as given
    QFont fonte = Label1->font();
    // A size of zero or less keeps the label's inherited point size: 18 gives 18 points, while 0
    // or -1 leaves the default unchanged.
    fonte.setPointSize(janela.tamanhoFonte() > 0 ? janela.tamanhoFonte() : fonte.pointSize());
    Label1->setFont(fonte);
    B_Continuar = new QPushButton(ClientArea);
    B_Continuar->setObjectName(QStringLiteral("B_Continuar"));
    B_Continuar->setVisible(janela.continuarVisivel());
    // With autoDefault off, a focused button does not become the dialog's default, so Return does
    // not press it.
    B_Continuar->setAutoDefault(false);
    B_Cancelar = new QPushButton(ClientArea);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    B_Cancelar->setAutoDefault(false);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(B_Continuar);
    botoes->addWidget(B_Cancelar);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(ClientArea);
    layout->addWidget(Label1, 1);
    layout->addLayout(botoes);
    resize(640, 320);

    connectGuarded(B_Cancelar, &QPushButton::clicked, this, [this] { B_CancelarClick(); });
    connectGuarded(B_Continuar, &QPushButton::clicked, this, [this] { B_ContinuarClick(); });
    // Published only after every widget exists and both handlers are connected.
    janelaAberta = this;
    // Sets the translated title, captions and tool tips once at construction; the qualified name
    // pins the call to this class's version.
    TF_MensagensPesagemDesossa::retranslate();
}

TF_MensagensPesagemDesossa::~TF_MensagensPesagemDesossa()
{
    if (janelaAberta == this)
        janelaAberta = nullptr;
}

void TF_MensagensPesagemDesossa::retranslate()
{
    TF_Single_Form5::retranslate();
    setWindowTitle(tr("Mensagem"));
    B_Continuar->setText(tr("&Continuar"));
    B_Continuar->setToolTip(tr("Liberação para Aceitar o Peso"));
    B_Cancelar->setText(tr("Cancela&r"));
    B_Cancelar->setToolTip(tr("Fecha a Janela"));
}

void TF_MensagensPesagemDesossa::FormShow()
{
    TF_Single_Form5::FormShow();
    janela_.FormShow();
}

void TF_MensagensPesagemDesossa::FormClose(CloseAction &action)
{
    TF_Single_Form5::FormClose(action);
    janela_.FormClose();
}

void TF_MensagensPesagemDesossa::fechaSePedido(int result)
{
    // When the logic object has not closed, the window stays open and the operator may choose
    // again.
    if (janela_.fechada())
        done(result);
}

void TF_MensagensPesagemDesossa::B_CancelarClick()
{
    // The window closes even when its log row fails; the failure then reaches the error window.
    guarded([this] { janela_.B_CancelarClick(); }, this);
    fechaSePedido(QDialog::Rejected);
}

void TF_MensagensPesagemDesossa::B_ContinuarClick()
{
    bool conectado = false;
    QString usuario;
    {
        // The login dialog lives in its own scope, so it is destroyed before the logic object
        // hears the result and before this window may end.
        TF_LoginLiberacaoPesagemDesossa login(this);
        execDialog(login);
        conectado = login.Conected;
        usuario = login.usuarioLiberacao;
    }
    // Both values are passed whatever the login's outcome; fechaSePedido then asks the logic
    // object whether the window should end.
    janela_.liberacaoConcluida(conectado, usuario);
    fechaSePedido(QDialog::Accepted);
}

void instalaJanelaMensagemPesagem()
{
    // Replaces whatever handler the slot held. Each message builds a new window parented to the
    // active window and blocks in execDialog until it ends, so the window and its
    // F_MensagensPesagemDesossa entry last only for that one message.
    janelaMensagemPesagemSlot().replace([](JanelaMensagemPesagem &janela) {
        TF_MensagensPesagemDesossa window(janela, QApplication::activeWindow());
        execDialog(window);
    });
}

} // namespace mervo
