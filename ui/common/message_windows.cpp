/*
 * Two stay-on-top message dialogs and the panel that one of them uses for a centred caption with
 * buttons below it. TF_Mensagem stacks two panels in the same cell: the caller picks lines mode or
 * panel mode before showing it, and FormShow hides the lines panel when Panel1 has a caption that
 * is not blank. TF_MensagemPadrao shows one trimmed red text with only "Ok" visible and can play
 * an error sound. In both windows a button ends the dialog through done with a ModalResult. Texts
 * are set in the constructor and set again on each language change, and Esc is swallowed.
 */
#include "ui/common/message_windows.h"
#include "ui/common/retranslation.h"

#include "core/exception_guard.h"
#include "ui/common/modal_result.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mervo {

namespace {
// The one dark red used for the captions in both modes of TF_Mensagem.
const QColor darkRed(0x80, 0x00, 0x00);

// Buttons that never take the focus and are not auto-default, so pressing Enter never clicks one
// of them; the minimum width gives each button at least 110 pixels.
QPushButton *speedButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setMinimumWidth(110);
    return button;
}

void paintDarkRed(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, darkRed);
    label->setPalette(palette);
}

// Always bold; a size of 0 or less keeps the family's default point size, as in the constructor's
// messageFont("Times New Roman", 0).
QFont messageFont(const QString &family, int size)
{
    QFont font(family);
    font.setBold(true);
    if (size > 0)
        font.setPointSize(size);
    return font;
}
} // namespace

// The caption takes the stretch, so the button area below keeps only its natural height.
CaptionPanel::CaptionPanel(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    auto *layout = new QVBoxLayout(this);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setWordWrap(true);
    buttons_ = new QWidget(this);
    buttons_->setObjectName(QStringLiteral("buttons"));
    layout->addWidget(caption_, 1);
    layout->addWidget(buttons_);
}

QString CaptionPanel::caption() const { return caption_->text(); }
void CaptionPanel::setCaption(const QString &text) { caption_->setText(text); }

// --- TF_Mensagem ----------------------------------------------------------------------------

TF_Mensagem::TF_Mensagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_Mensagem"));
    setFixedSize(760, 222);
    // Each message window has its own sound file, from arquivoSomErroMensagem here and
    // arquivoSomErroMensagemPadrao in the smaller window.
    PlayerErro.FileName = arquivoSomErroMensagem();

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);

    Panel1 = new CaptionPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->captionLabel()->setFont(messageFont(QStringLiteral("Times New Roman"), 0));
    paintDarkRed(Panel1->captionLabel());
    SpeedButton2 = speedButton(QStringLiteral("SpeedButton2"), QString(), Panel1->buttonArea());
    SpeedButton1 = speedButton(QStringLiteral("SpeedButton1"), QString(), Panel1->buttonArea());
    SpeedButton3 = speedButton(QStringLiteral("SpeedButton3"), QString(), Panel1->buttonArea());
    // With stretches on both sides, the buttons that stay visible sit centred in the order Sim,
    // Ok, Não.
    auto *panelButtons = new QHBoxLayout(Panel1->buttonArea());
    panelButtons->addStretch();
    panelButtons->addWidget(SpeedButton2);
    panelButtons->addWidget(SpeedButton1);
    panelButtons->addWidget(SpeedButton3);
    panelButtons->addStretch();

    pnlMsgLinhas = new QFrame(this);
    pnlMsgLinhas->setObjectName(QStringLiteral("pnlMsgLinhas"));
    pnlMsgLinhas->setFrameShape(QFrame::Panel);
    pnlMsgLinhas->setFrameShadow(QFrame::Raised);
    pnlMsgLinhas->setAutoFillBackground(true);
    lblPnlMsg = new QLabel(pnlMsgLinhas);
    lblPnlMsg->setObjectName(QStringLiteral("lblPnlMsg"));
    lblPnlMsg->setAlignment(Qt::AlignCenter);
    lblPnlMsg->setWordWrap(true);
    lblPnlMsg->setFont(messageFont(QStringLiteral("Times New Roman"), 0));
    paintDarkRed(lblPnlMsg);
    btnOkMsg = speedButton(QStringLiteral("btnOkMsg"), QString(), pnlMsgLinhas);
    auto *lines = new QVBoxLayout(pnlMsgLinhas);
    lines->addWidget(lblPnlMsg, 1);
    auto *lineButtons = new QHBoxLayout;
    lineButtons->addStretch();
    lineButtons->addWidget(btnOkMsg);
    lineButtons->addStretch();
    lines->addLayout(lineButtons);

    // Both panels fill the window; the lines panel lies on top until panel mode hides it.
    grid->addWidget(Panel1, 0, 0);
    grid->addWidget(pnlMsgLinhas, 0, 0);
    pnlMsgLinhas->raise();

    // btnOkMsg shares SpeedButton1Click, so both OK buttons and F5 end the window in the same way.
    connectGuarded(SpeedButton1, &QPushButton::clicked, this, &TF_Mensagem::SpeedButton1Click);
    connectGuarded(SpeedButton2, &QPushButton::clicked, this, &TF_Mensagem::SpeedButton2Click);
    connectGuarded(SpeedButton3, &QPushButton::clicked, this, &TF_Mensagem::SpeedButton3Click);
    connectGuarded(btnOkMsg, &QPushButton::clicked, this, &TF_Mensagem::SpeedButton1Click);
    retranslate();
    // The message text itself is not touched here; only the title and the button captions change
    // language.
    retranslateOnLanguageChange(this, [this] { retranslate(); });
}

void TF_Mensagem::retranslate()
{
    // Borderless, but named for the window list and the screen reader like the other message windows.
    setWindowTitle(tr("Mensagem"));
    SpeedButton2->setText(tr("&Sim"));
    SpeedButton1->setText(tr("&Ok <F5>"));
    SpeedButton3->setText(tr("&Não"));
    btnOkMsg->setText(tr("&Ok <F5>"));
}

// Emptying the caption is what FormShow tests, so the lines panel stays visible and Panel1 stays
// hidden.
void TF_Mensagem::prepararLinhas(const QString &text, int fontSize)
{
    Panel1->setCaption(QString());
    Panel1->setVisible(false);
    pnlMsgLinhas->setVisible(true);
    lblPnlMsg->setText(text);
    lblPnlMsg->setFont(messageFont(QStringLiteral("Times New Roman"), fontSize));
}

// Does not hide pnlMsgLinhas itself. That happens in FormShow, and only when the caption is not
// blank after trimming, so a caption of only spaces leaves the lines panel on top.
void TF_Mensagem::prepararPainel(const QString &text, int fontSize, PanelButtons buttons)
{
    Panel1->captionLabel()->setFont(messageFont(QStringLiteral("Times New Roman"), fontSize));
    Panel1->setCaption(text);
    SpeedButton1->setVisible(buttons.ok);
    SpeedButton2->setVisible(buttons.yes);
    SpeedButton3->setVisible(buttons.no);
}

// Sim and Ok both give mrOk and Não gives mrCancel, so a caller cannot tell Sim from Ok by the
// result.
void TF_Mensagem::SpeedButton1Click() { done(mrOk); }
void TF_Mensagem::SpeedButton2Click() { done(mrOk); }
void TF_Mensagem::SpeedButton3Click() { done(mrCancel); }

// The sound plays on every show, in both modes.
void TF_Mensagem::FormShow()
{
    if (!Panel1->caption().trimmed().isEmpty())
        pnlMsgLinhas->setVisible(false);
    PlayerErro.Play();
}

void TF_Mensagem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The base show handling runs first. A throw from FormShow is handed to the guard with this
    // window as its context instead of leaving showEvent.
    guarded([this] { FormShow(); }, this);
}

void TF_Mensagem::keyPressEvent(QKeyEvent *event)
{
    // F5 calls SpeedButton1Click even when prepararPainel has hidden SpeedButton1, so F5 answers
    // OK in every mode.
    if (event->key() == Qt::Key_F5) {
        guarded([this] { SpeedButton1Click(); }, this);
        return;
    }
    if (event->key() == Qt::Key_Escape) // the operator answers with a button
        return;
    // Every key other than F5 and Esc gets the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

// --- TF_MensagemPadrao ----------------------------------------------------------------------

TF_MensagemPadrao::TF_MensagemPadrao(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    PlayerErro.FileName = arquivoSomErroMensagemPadrao();
    // Unlike TF_Mensagem it has a frame and only a starting size, so it can be resized.
    resize(520, 200);

    auto *layout = new QVBoxLayout(this);
    pnlMsg = new QFrame(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    auto *panelLayout = new QVBoxLayout(pnlMsg);
    lblMsg = new QLabel(pnlMsg);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    lblMsg->setFont(QFont(QStringLiteral("Verdana")));
    QPalette palette = lblMsg->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    lblMsg->setPalette(palette);
    panelLayout->addWidget(lblMsg);
    layout->addWidget(pnlMsg, 1);

    btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // btnOk is the default button. Sim and Não are not auto-default, so having the focus does not
    // make either of them the default.
    btnOk->setDefault(true);
    btnSim = new QPushButton(this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnSim->setAutoDefault(false);
    btnNao = new QPushButton(this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btnNao->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSim);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnNao);
    buttons->addStretch();
    layout->addLayout(buttons);

    // The three buttons map to mrOk, mrYes and mrNo; 6 and 7 are the codes of their own that Yes
    // and No have in ModalResult.
    connect(btnOk, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnSim, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(mrNo); });
    retranslate();
    retranslateOnLanguageChange(this, [this] { retranslate(); });
}

void TF_MensagemPadrao::retranslate()
{
    setWindowTitle(tr("Mensagem"));
    btnOk->setText(tr("Ok"));
    btnSim->setText(tr("&Sim"));
    btnNao->setText(tr("&Não"));
}

// Starts from the label's current font, so a size of 0 or less keeps the size of an earlier call.
// Example: preparar(t, 14, …) followed by preparar(t, 0, …) still shows size 14.
void TF_MensagemPadrao::preparar(const QString &text, int fontSize, bool playSound)
{
    QFont font = lblMsg->font();
    if (fontSize > 0)
        font.setPointSize(fontSize);
    lblMsg->setFont(font);
    lblMsg->setText(text.trimmed());
    DisparaSomErro = playSound;
    btnSim->setVisible(false);
    btnNao->setVisible(false);
    btnOk->setVisible(true);
}

void TF_MensagemPadrao::FormShow()
{
    // The sound plays only when the last preparar asked for it.
    if (DisparaSomErro)
        PlayerErro.Play();
}

void TF_MensagemPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    guarded([this] { FormShow(); }, this);
}

void TF_MensagemPadrao::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) // no cancel button: Esc does not close the message
        return;
    QDialog::keyPressEvent(event);
}

} // namespace mervo
