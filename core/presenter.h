#pragma once

#include "core/replaceable.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace mervo {

// Buttons and answers of the module's message boxes and question boxes.
enum class DialogButton { Ok, Yes, No, Cancel };

// Kind of a standard message box (icon and default caption).
enum class BoxKind { Information, Warning, Error, Question };

// Which buttons the panel mode of the large station message shows.
struct PanelButtons {
    bool ok = true;  // "&Ok <F5>"
    bool yes = false; // "&Sim"
    bool no = false;  // "&Não"
};

// The station's weighing message window "Mensagem": what it shows and what its events do. The
// presenter shows it modally and hands it the operator's actions until `fechada()`; closing the
// window in any way (also by its title bar) calls FormClose.
class JanelaMensagemPesagem {
public:
    virtual ~JanelaMensagemPesagem() = default;
    virtual QString texto() const = 0;
    virtual int tamanhoFonte() const = 0;
    virtual bool continuarVisivel() const = 0; // "&Continuar" shown
    virtual void FormShow() = 0;
    virtual void B_CancelarClick() = 0;
    // "&Continuar" once the release login closed: whether it proved a user, and which.
    virtual void liberacaoConcluida(bool conectado, const QString &usuario) = 0;
    virtual void FormClose() = 0;
    virtual bool fechada() const = 0; // an event asked the window to close
};

// Shows the weighing message window modally (installed by the station's windows library).
using MostraJanelaMensagemPesagem = std::function<void(JanelaMensagemPesagem &)>;
Replaceable<MostraJanelaMensagemPesagem> &janelaMensagemPesagemSlot();

// Every modal interaction of the module goes through the installed presenter: the real one
// shows the windows; tests install a scripted one that records what was asked and answers as
// the test says, so no test blocks on a modal loop.
class Presenter {
public:
    virtual ~Presenter() = default;

    // ExibeMensagem: the large stay-on-top station message in lines mode (text, font size); the
    // error sound plays (or a beep) and it waits for OK.
    virtual void exibeMensagem(const QString &text, int fontSize) = 0;

    // Panel mode of the large station message: caption text and size, the visible buttons,
    // whether the error sound plays. Returns Ok for "&Sim" and "&Ok <F5>", Cancel for "&Não".
    virtual DialogButton mensagemPainel(const QString &text, int fontSize, PanelButtons buttons, bool playSound) = 0;

    // ExibeMensagemPadrao: the smaller stay-on-top message (trimmed text, size, optional sound).
    virtual void exibeMensagemPadrao(const QString &text, int fontSize, bool playSound) = 0;

    // A standard message or question box with the given buttons; returns the button chosen.
    virtual DialogButton messageBox(BoxKind kind, const QString &caption, const QString &text,
                                    const QList<DialogButton> &buttons) = 0;

    // A one-line text asked in a small box (caption, prompt, initial text); nothing when the
    // operator cancels. A presenter that cannot ask answers nothing.
    virtual std::optional<QString> inputQuery(const QString &caption, const QString &prompt, const QString &initial)
    {
        (void)caption;
        (void)prompt;
        (void)initial;
        return std::nullopt;
    }

    // The weighing message window: the installed window when there is one; without windows it
    // shows nothing and counts as closed by its title bar.
    virtual void mensagemPesagem(JanelaMensagemPesagem &janela);
};

// The installed presenter (the real one unless a test replaced it).
Presenter &presenter();
// The installed presenter's slot (a ScopedReplacement over it installs one for a scope).
Replaceable<std::unique_ptr<Presenter>> &presenterSlot();
// Installs a presenter; returns the previous one. Passing nullptr restores the default.
std::unique_ptr<Presenter> setPresenter(std::unique_ptr<Presenter> replacement);
// The default presenter, installed when none is: widgets-based (set by the ui library).
void setDefaultPresenterFactory(std::unique_ptr<Presenter> (*factory)());

// Convenience forms used by the windows and routines.
inline void ExibeMensagem(const QString &text, int fontSize) { presenter().exibeMensagem(text, fontSize); }
inline void ExibeMensagemPadrao(const QString &text, int fontSize, bool playSound)
{
    presenter().exibeMensagemPadrao(text, fontSize, playSound);
}
inline void warningBox(const QString &caption, const QString &text)
{
    presenter().messageBox(BoxKind::Warning, caption, text, {DialogButton::Ok});
}

} // namespace mervo
