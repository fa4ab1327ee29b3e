/*
 * Holds the process-wide presenter and the hook for the weighing-message window, each in a
 * Replaceable slot. presenter() creates the presenter lazily on first use, from the default
 * factory if one is set, or else as a silent presenter that shows nothing and answers with the
 * first button. setPresenter swaps the presenter and returns the old one. mensagemPesagem passes
 * the window to the installed hook, or with no hook only runs its show and close handlers.
 */
#include "core/presenter.h"

namespace mervo {

namespace {
// Until the windows library installs its factory, a presenter that answers "OK" to everything
// and shows nothing (libraries without windows, command-line tools).
class SilentPresenter final : public Presenter {
public:
    void exibeMensagem(const QString &, int) override {}
    DialogButton mensagemPainel(const QString &, int, PanelButtons, bool) override { return DialogButton::Ok; }
    void exibeMensagemPadrao(const QString &, int, bool) override {}
    DialogButton messageBox(BoxKind, const QString &, const QString &, const QList<DialogButton> &buttons) override
    {
        return buttons.isEmpty() ? DialogButton::Ok : buttons.first();
    }
};

// Null until setDefaultPresenterFactory is called. A factory set after presenter() has already
// created a presenter never replaces that presenter.
std::unique_ptr<Presenter> (*defaultFactory)() = nullptr;

} // namespace

Replaceable<MostraJanelaMensagemPesagem> &janelaMensagemPesagemSlot()
{
    static Replaceable<MostraJanelaMensagemPesagem> slot;
    return slot;
}

void Presenter::mensagemPesagem(JanelaMensagemPesagem &janela)
{
    if (const auto &mostra = janelaMensagemPesagemSlot().installed()) {
        mostra(janela);
        return;
    }
    janela.FormShow();
    janela.FormClose();
}

Replaceable<std::unique_ptr<Presenter>> &presenterSlot()
{
    static Replaceable<std::unique_ptr<Presenter>> slot;
    return slot;
}

Presenter &presenter()
{
    auto &current = presenterSlot().installed();
    if (!current)
        current = defaultFactory ? defaultFactory() : std::make_unique<SilentPresenter>();
    return *current;
}

std::unique_ptr<Presenter> setPresenter(std::unique_ptr<Presenter> replacement)
{
    return presenterSlot().replace(std::move(replacement));
}

void setDefaultPresenterFactory(std::unique_ptr<Presenter> (*factory)())
{
    defaultFactory = factory;
}

} // namespace mervo
