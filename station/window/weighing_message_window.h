#pragma once

// "Mensagem": the station's weighing message window. It shows the refusal's text and hands the
// operator's choice to the window's logic: "Cancela&r" refuses the weight, "&Continuar" asks a
// second person's release login.

#include "core/presenter.h"
#include "ui/common/base_forms.h"

class QLabel;
class QPushButton;

namespace mervo {

class TF_MensagensPesagemDesossa : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MensagensPesagemDesossa(JanelaMensagemPesagem &janela, QWidget *parent = nullptr);
    ~TF_MensagensPesagemDesossa() override;

    QLabel *Label1;
    QPushButton *B_Continuar; // "&Continuar"
    QPushButton *B_Cancelar;  // "Cancela&r"

    void FormShow() override;
    void FormClose(CloseAction &action) override;
    void B_CancelarClick();
    void B_ContinuarClick();
    void retranslate() override;

private:
    void fechaSePedido(int result);

    JanelaMensagemPesagem &janela_;
};

// The one module-wide reference to the window while it exists (null otherwise).
TF_MensagensPesagemDesossa *F_MensagensPesagemDesossa();

// Makes the presenter show this window for the station's weighing messages.
void instalaJanelaMensagemPesagem();

} // namespace mervo
