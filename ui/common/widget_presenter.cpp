/*
 * Implements the presenter with real Qt dialogs and supplies a Qt Multimedia sound player. The
 * message methods build a TF_Mensagem or TF_MensagemPadrao on the stack, prepare it and run it
 * modally. messageBox builds a QMessageBox, giving each DialogButton a caption and role through
 * the anonymous-namespace helpers. installWidgetPresenter registers both classes as the default
 * factories.
 */
#include "ui/common/widget_presenter.h"

#include <QInputDialog>
#include <QLineEdit>

#include "ui/common/message_windows.h"
#include "ui/common/modal_result.h"
#include "core/sound_player.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>

namespace mervo {

namespace {
// Plays wave files with Qt Multimedia (a machine without audio plays to nothing).
class MultimediaSoundPlayer final : public SoundPlayer {
public:
    void playFile(const QString &path) override
    {
        try {
            // A single QSoundEffect is created on first use and reused; the QPointer turns null if
            // the application object deletes it, and then a new one is created.
            if (!effect_) {
                effect_ = new QSoundEffect(QCoreApplication::instance());
                effect_->setObjectName(QStringLiteral("PlayerErro"));
            }
            // Stopping first ends any sound still playing before the source changes.
            effect_->stop();
            effect_->setSource(QUrl::fromLocalFile(path));
            effect_->play();
        } catch (...) {
        }
    }
    void beep() override { QApplication::beep(); }

private:
    QPointer<QSoundEffect> effect_; // owned by the application object
};

// The box's own button captions, in the active language when the box opens (a box that is
// open while the language changes keeps them, so it stays readable).
QString buttonText(DialogButton button)
{
    switch (button) {
    case DialogButton::Ok:
        return QCoreApplication::translate("mervo::WidgetPresenter", "OK");
    case DialogButton::Yes:
        return QCoreApplication::translate("mervo::WidgetPresenter", "&Sim");
    case DialogButton::No:
        return QCoreApplication::translate("mervo::WidgetPresenter", "&Não");
    case DialogButton::Cancel:
        return QCoreApplication::translate("mervo::WidgetPresenter", "Cancelar");
    }
    return {};
}

// Roles decide where QMessageBox places each button in the platform's order.
QMessageBox::ButtonRole buttonRole(DialogButton button)
{
    switch (button) {
    case DialogButton::Ok:
        return QMessageBox::AcceptRole;
    case DialogButton::Yes:
        return QMessageBox::YesRole;
    case DialogButton::No:
        return QMessageBox::NoRole;
    case DialogButton::Cancel:
        return QMessageBox::RejectRole;
    }
    return QMessageBox::AcceptRole;
}

QMessageBox::Icon boxIcon(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Information:
        return QMessageBox::Information;
    case BoxKind::Warning:
        return QMessageBox::Warning;
    case BoxKind::Error:
        return QMessageBox::Critical;
    case BoxKind::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}
} // namespace

void WidgetPresenter::exibeMensagem(const QString &text, int fontSize)
{
    TF_Mensagem window;
    window.prepararLinhas(text, fontSize);
    QCoreApplication::processEvents();
    window.exec();
}

DialogButton WidgetPresenter::mensagemPainel(const QString &text, int fontSize, PanelButtons buttons, bool playSound)
{
    TF_Mensagem window;
    window.prepararPainel(text, fontSize, buttons);
    // The station error sound starts before the modal loop, so it plays while the panel is shown.
    if (playSound)
        tocarArquivoSom(arquivoSomErroEstacao());
    // Any modal result other than mrOk is reported as Cancel.
    return window.exec() == mrOk ? DialogButton::Ok : DialogButton::Cancel;
}

void WidgetPresenter::exibeMensagemPadrao(const QString &text, int fontSize, bool playSound)
{
    TF_MensagemPadrao window;
    window.preparar(text, fontSize, playSound);
    window.exec();
}

std::optional<QString> WidgetPresenter::inputQuery(const QString &caption, const QString &prompt,
                                                  const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal,
                                               initial, &ok);
    // Cancelling gives nullopt, while accepting an empty field gives an empty string, so callers
    // can tell the two apart.
    if (!ok)
        return std::nullopt;
    return text;
}

DialogButton WidgetPresenter::messageBox(BoxKind kind, const QString &caption, const QString &text,
                                         const QList<DialogButton> &buttons)
{
    const QList<DialogButton> offered = buttons.isEmpty() ? QList<DialogButton>{DialogButton::Ok} : buttons;
    QMessageBox box(boxIcon(kind), caption, text);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QList<QPair<QAbstractButton *, DialogButton>> made;
    for (DialogButton button : offered)
        made.append({box.addButton(buttonText(button), buttonRole(button)), button});
    // The first offered button is the default: for {Yes, No}, Enter gives Yes and, through the
    // loop below, Esc gives No.
    box.setDefaultButton(qobject_cast<QPushButton *>(made.first().first));
    // Esc answers Cancel, else No, else the only button.
    for (DialogButton escape : {DialogButton::Cancel, DialogButton::No, DialogButton::Ok}) {
        auto it = std::find_if(made.begin(), made.end(), [escape](const auto &pair) { return pair.second == escape; });
        // A box offering only Yes matches none of the three, so it gets no escape button here.
        if (it != made.end()) {
            box.setEscapeButton(it->first);
            break;
        }
    }
    box.exec();
    for (const auto &pair : made) {
        if (box.clickedButton() == pair.first)
            return pair.second;
    }
    // If no offered button was clicked, the answer is Cancel when it was offered, otherwise the
    // last button.
    return offered.contains(DialogButton::Cancel) ? DialogButton::Cancel : offered.last();
}

void installWidgetPresenter()
{
    // Factories rather than instances are registered; the sound factory only runs when
    // soundPlayer() first finds no player installed.
    setDefaultPresenterFactory([]() -> std::unique_ptr<Presenter> { return std::make_unique<WidgetPresenter>(); });
    setDefaultSoundPlayerFactory([]() -> std::unique_ptr<SoundPlayer> { return std::make_unique<MultimediaSoundPlayer>(); });
}

} // namespace mervo
