#pragma once

#include "core/presenter.h"

namespace mervo {

// The presenter that shows the real windows: TF_Mensagem (lines and panel mode),
// TF_MensagemPadrao and QMessageBox.
class WidgetPresenter : public Presenter {
public:
    void exibeMensagem(const QString &text, int fontSize) override;
    DialogButton mensagemPainel(const QString &text, int fontSize, PanelButtons buttons, bool playSound) override;
    void exibeMensagemPadrao(const QString &text, int fontSize, bool playSound) override;
    DialogButton messageBox(BoxKind kind, const QString &caption, const QString &text,
                            const QList<DialogButton> &buttons) override;
    std::optional<QString> inputQuery(const QString &caption, const QString &prompt, const QString &initial) override;
};

// Makes the widget presenter and the Qt Multimedia sound player the defaults. The module calls
// it when it loads, before anything is shown (a presenter or player already installed, such as
// a test's, stays in place).
void installWidgetPresenter();

} // namespace mervo
