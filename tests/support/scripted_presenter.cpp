/*
 * Records each presentation as a PresentedItem appended to items_ in call order, and answers from
 * queues filled beforehand, each consumed first in, first out, with a default once empty. The
 * answer queue is shared by panel messages and message boxes, so their answers must be queued in
 * the order those calls happen. Tests read the record back through items, texts and last. The
 * scope classes swap in a fresh presenter, dialog runner or sound player and put the previous ones
 * back when they end.
 */
#include "tests/support/scripted_presenter.h"

#include "core/exception_guard.h"

#include <stdexcept>

namespace mervo::test {

// Returns the presenter itself so queued answers can be chained.
ScriptedPresenter &ScriptedPresenter::answer(DialogButton button)
{
    answers_.append(button);
    return *this;
}

ScriptedPresenter &ScriptedPresenter::onDialog(DialogScript script)
{
    dialogs_.append(std::move(script));
    return *this;
}

ScriptedPresenter &ScriptedPresenter::answerText(std::optional<QString> text)
{
    textAnswers_.append(std::move(text));
    return *this;
}

// The initial text is not used; with no queued answer the result is nullopt.
std::optional<QString> ScriptedPresenter::inputQuery(const QString &caption, const QString &prompt,
                                                     const QString &initial)
{
    (void)initial;
    PresentedItem item;
    item.kind = PresentedItem::Kind::Input;
    item.caption = caption;
    item.text = prompt;
    items_.append(item);
    return textAnswers_.isEmpty() ? std::nullopt : textAnswers_.takeFirst();
}

ScriptedPresenter &ScriptedPresenter::onMensagemPesagem(QList<AcaoMensagemPesagem> acoes)
{
    mensagensPesagem_.append(std::move(acoes));
    return *this;
}

// The item is appended before the window is shown, and its index is kept so the way it closed is
// filled in afterwards. The queued actions run in order: a title-bar action stops the run, a
// cancel clicks the cancel button, and any other action completes a release, which requires the
// continue button to be visible. After any action that leaves the window open, the closing reverts
// to the title bar. For example, a single cancel that does not close the window records
// BarraTitulo, and no queued actions also record BarraTitulo.
void ScriptedPresenter::mensagemPesagem(JanelaMensagemPesagem &janela)
{
    using Fechamento = PresentedItem::Fechamento;
    const qsizetype index = items_.size();
    PresentedItem item;
    item.kind = PresentedItem::Kind::MensagemPesagem;
    item.text = janela.texto();
    item.fontSize = janela.tamanhoFonte();
    item.continuarVisivel = janela.continuarVisivel();
    items_.append(item);
    const QList<AcaoMensagemPesagem> acoes = mensagensPesagem_.isEmpty() ? QList<AcaoMensagemPesagem>()
                                                                        : mensagensPesagem_.takeFirst();
    Fechamento fechamento = Fechamento::BarraTitulo;
    guarded([&] { janela.FormShow(); });
    for (const auto &acao : acoes) {
        if (acao.tipo == AcaoMensagemPesagem::Tipo::BarraTitulo)
            break;
        if (acao.tipo == AcaoMensagemPesagem::Tipo::Cancelar) {
            guarded([&] { janela.B_CancelarClick(); });
            fechamento = Fechamento::Cancelar;
        } else {
            if (!janela.continuarVisivel())
                throw std::logic_error("\"&Continuar\" is hidden");
            guarded([&] { janela.liberacaoConcluida(acao.loginConectado, acao.usuario); });
            fechamento = Fechamento::Liberacao;
        }
        if (janela.fechada())
            break;
        fechamento = Fechamento::BarraTitulo;
    }
    guarded([&] { janela.FormClose(); });
    items_[index].fechamento = fechamento;
}

// Queues a script that ignores the dialog and returns the fixed result.
ScriptedPresenter &ScriptedPresenter::answerDialog(int result)
{
    return onDialog([result](QDialog &) { return result; });
}

// Keeps the record's order among the items of the given kind.
QList<PresentedItem> ScriptedPresenter::items(PresentedItem::Kind kind) const
{
    QList<PresentedItem> chosen;
    for (const auto &item : items_) {
        if (item.kind == kind)
            chosen.append(item);
    }
    return chosen;
}

QStringList ScriptedPresenter::texts() const
{
    QStringList all;
    for (const auto &item : items_)
        all.append(item.text);
    return all;
}

// Throws when nothing was presented.
const PresentedItem &ScriptedPresenter::last() const
{
    if (items_.isEmpty())
        throw std::logic_error("nothing was presented");
    return items_.last();
}

// These messages are always recorded as sounding.
void ScriptedPresenter::exibeMensagem(const QString &text, int fontSize)
{
    PresentedItem item;
    item.kind = PresentedItem::Kind::Mensagem;
    item.text = text;
    item.fontSize = fontSize;
    item.sound = true;
    items_.append(item);
}

// With the answer queue empty the panel answers Ok.
DialogButton ScriptedPresenter::mensagemPainel(const QString &text, int fontSize, PanelButtons buttons, bool playSound)
{
    PresentedItem item;
    item.kind = PresentedItem::Kind::MensagemPainel;
    item.text = text;
    item.fontSize = fontSize;
    item.panelButtons = buttons;
    item.sound = playSound;
    item.answer = answers_.isEmpty() ? DialogButton::Ok : answers_.takeFirst();
    items_.append(item);
    return item.answer;
}

// The text is trimmed before it is recorded, so comparisons in tests ignore surrounding
// whitespace.
void ScriptedPresenter::exibeMensagemPadrao(const QString &text, int fontSize, bool playSound)
{
    PresentedItem item;
    item.kind = PresentedItem::Kind::MensagemPadrao;
    item.text = text.trimmed();
    item.fontSize = fontSize;
    item.sound = playSound;
    items_.append(item);
}

// A queued answer wins, even one not among the buttons; otherwise the first button is chosen, or
// Ok when there are none.
DialogButton ScriptedPresenter::messageBox(BoxKind kind, const QString &caption, const QString &text,
                                           const QList<DialogButton> &buttons)
{
    PresentedItem item;
    item.kind = PresentedItem::Kind::MessageBox;
    item.text = text;
    item.boxKind = kind;
    item.caption = caption;
    item.boxButtons = buttons;
    if (!answers_.isEmpty())
        item.answer = answers_.takeFirst();
    else
        item.answer = buttons.isEmpty() ? DialogButton::Ok : buttons.first();
    items_.append(item);
    return item.answer;
}

int ScriptedPresenter::execDialog(QDialog &dialog)
{
    PresentedItem item;
    item.kind = PresentedItem::Kind::Dialog;
    item.text = dialog.windowTitle();
    item.dialogClass = QString::fromLatin1(dialog.metaObject()->className());
    item.dialogName = dialog.objectName();
    // Recorded before the script runs, so a script that presents something nested keeps order.
    items_.append(item);
    const qsizetype index = items_.size() - 1;
    // With no script queued the dialog ends rejected.
    int result = QDialog::Rejected;
    if (!dialogs_.isEmpty()) {
        DialogScript script = dialogs_.takeFirst();
        result = script(dialog);
    }
    dialog.setResult(result);
    if (dialog.isVisible())
        dialog.hide();
    if (index < items_.size())
        items_[index].result = result;
    return result;
}

// The presenter slot owns the presenter; only a raw pointer is kept here so the forwarding runner
// and the tests can reach it.
ScriptedPresenterScope::ScriptedPresenterScope()
{
    auto presenter = std::make_unique<ScriptedPresenter>();
    presenter_ = presenter.get();
    previous_ = setPresenter(std::move(presenter));
    // The window runner forwards to this scope's presenter, which the presenter slot owns.
    struct Forwarder final : DialogRunner {
        explicit Forwarder(ScriptedPresenter *target) : target_(target) {}
        int execDialog(QDialog &dialog) override { return target_->execDialog(dialog); }
        ScriptedPresenter *target_;
    };
    previousRunner_ = dialogRunnerSlot().replace(std::make_unique<Forwarder>(presenter_));
}

// The runner is restored first because it points at this scope's presenter, which the slot frees
// when setPresenter replaces it.
ScriptedPresenterScope::~ScriptedPresenterScope()
{
    dialogRunnerSlot().replace(std::move(previousRunner_));
    setPresenter(std::move(previous_));
}

// Installs a recording player the same way, keeping the previous one to restore when the scope
// ends.
RecordingSoundPlayerScope::RecordingSoundPlayerScope()
{
    auto player = std::make_unique<RecordingSoundPlayer>();
    player_ = player.get();
    previous_ = setSoundPlayer(std::move(player));
}

RecordingSoundPlayerScope::~RecordingSoundPlayerScope() { setSoundPlayer(std::move(previous_)); }

} // namespace mervo::test
