#pragma once

// The presenter and sound player of the tests: every modal interaction is recorded (text, font
// size, visible buttons, sound) and answered as the test scripted it, so no test ever enters a
// modal loop.
//
//     mervo::test::ScriptedPresenterScope ui;                 // installed for this scope
//     ui->answer(mervo::DialogButton::No);                    // next question / panel message
//     ui->onDialog([](QDialog &d) { ...; return QDialog::Accepted; });   // next execDialog
//     ... run the code ...
//     EXPECT_EQ(ui->last().text, "O Peso deve ser maior que zero!");

#include "core/presenter.h"
#include "core/sound_player.h"
#include "ui/common/dialog_runner.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace mervo::test {

struct PresentedItem {
    enum class Kind { Mensagem, MensagemPainel, MensagemPadrao, MessageBox, Dialog, Input, MensagemPesagem };
    Kind kind = Kind::Mensagem;
    QString text;                  // message text; for a dialog its window title
    int fontSize = 0;
    PanelButtons panelButtons;     // MensagemPainel
    bool sound = false;            // Mensagem: always (the window plays its error sound);
                                   // MensagemPainel / MensagemPadrao: the caller's flag
    BoxKind boxKind = BoxKind::Information; // MessageBox
    QString caption;               // MessageBox and Input caption (an Input's prompt is its text)
    QList<DialogButton> boxButtons; // MessageBox buttons
    QString dialogClass;           // Dialog: class name (metaObject)
    QString dialogName;            // Dialog: objectName
    DialogButton answer = DialogButton::Ok; // what the presenter answered (panel, box)
    int result = 0;                // Dialog: the result returned
    bool continuarVisivel = false; // MensagemPesagem: "&Continuar" shown
    // MensagemPesagem: how the window closed.
    enum class Fechamento { Cancelar, BarraTitulo, Liberacao } fechamento = Fechamento::BarraTitulo;
};

// One operator action at the weighing message window.
struct AcaoMensagemPesagem {
    enum class Tipo { Cancelar, BarraTitulo, Continuar } tipo = Tipo::BarraTitulo;
    bool loginConectado = false; // Continuar: the release login proved a user
    QString usuario;             // Continuar: who
};

class ScriptedPresenter : public Presenter, public DialogRunner {
public:
    using DialogScript = std::function<int(QDialog &)>;

    // The next answer of mensagemPainel / messageBox (queued in order). Without a queued answer
    // a panel message answers Ok and a box its first button.
    ScriptedPresenter &answer(DialogButton button);
    // The next execDialog runs `script` with the dialog (not shown; the script may show it
    // non-modally, click, read its fields) and returns its result. Without a queued script the
    // dialog is rejected unseen.
    ScriptedPresenter &onDialog(DialogScript script);
    ScriptedPresenter &answerDialog(int result);
    // The next inputQuery's answer (nothing: the operator cancels). Without one it cancels.
    ScriptedPresenter &answerText(std::optional<QString> text);
    // What the operator does at the next weighing message window, in order. The window is
    // closed by its title bar when the actions end with it open, and at once without a script.
    // Errors of an event go to the installed exception handler, as the real window's guard does.
    ScriptedPresenter &onMensagemPesagem(QList<AcaoMensagemPesagem> acoes);

    const QList<PresentedItem> &items() const { return items_; }
    QList<PresentedItem> items(PresentedItem::Kind kind) const;
    QStringList texts() const;     // texts of every item in order
    const PresentedItem &last() const;
    bool empty() const { return items_.isEmpty(); }
    int pendingAnswers() const { return int(answers_.size()); }
    int pendingDialogs() const { return int(dialogs_.size()); }
    void clear() { items_.clear(); }

    void exibeMensagem(const QString &text, int fontSize) override;
    DialogButton mensagemPainel(const QString &text, int fontSize, PanelButtons buttons, bool playSound) override;
    void exibeMensagemPadrao(const QString &text, int fontSize, bool playSound) override;
    DialogButton messageBox(BoxKind kind, const QString &caption, const QString &text,
                            const QList<DialogButton> &buttons) override;
    std::optional<QString> inputQuery(const QString &caption, const QString &prompt, const QString &initial) override;
    void mensagemPesagem(JanelaMensagemPesagem &janela) override;
    int execDialog(QDialog &dialog) override;

private:
    QList<PresentedItem> items_;
    QList<std::optional<QString>> textAnswers_;
    QList<DialogButton> answers_;
    QList<DialogScript> dialogs_;
    QList<QList<AcaoMensagemPesagem>> mensagensPesagem_;
};

// Installs a ScriptedPresenter for its lifetime and puts the previous presenter back.
class ScriptedPresenterScope {
public:
    ScriptedPresenterScope();
    ~ScriptedPresenterScope();
    ScriptedPresenterScope(const ScriptedPresenterScope &) = delete;
    ScriptedPresenterScope &operator=(const ScriptedPresenterScope &) = delete;

    ScriptedPresenter *operator->() const { return presenter_; }
    ScriptedPresenter &operator*() const { return *presenter_; }

private:
    ScriptedPresenter *presenter_;
    std::unique_ptr<Presenter> previous_;
    std::unique_ptr<DialogRunner> previousRunner_;
};

// Records sounds instead of playing them: files played and beeps, in order ("beep" for a beep).
class RecordingSoundPlayer : public SoundPlayer {
public:
    void playFile(const QString &path) override { played.append(path); }
    void beep() override { played.append(QStringLiteral("beep")); }
    QStringList played;
};

class RecordingSoundPlayerScope {
public:
    RecordingSoundPlayerScope();
    ~RecordingSoundPlayerScope();
    RecordingSoundPlayerScope(const RecordingSoundPlayerScope &) = delete;
    RecordingSoundPlayerScope &operator=(const RecordingSoundPlayerScope &) = delete;

    RecordingSoundPlayer *operator->() const { return player_; }

private:
    RecordingSoundPlayer *player_;
    std::unique_ptr<SoundPlayer> previous_;
};

} // namespace mervo::test
