#pragma once

// "Informe o Número da Etiqueta....": the window over the label reversal (EstornoEtiquetaLida).
// It mirrors the state after every change and hands each action to the handler of that name.

#include "station/session/label_reversal.h"
#include "ui/common/base_forms.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace mervo {

class SessaoEstacao;

class TF_PesagemDesossaDetalheEstorno : public TFilter5 {
    Q_OBJECT
public:
    TF_PesagemDesossaDetalheEstorno(SessaoEstacao &estacao, QWidget *parent = nullptr);
    ~TF_PesagemDesossaDetalheEstorno() override;

    EstornoEtiquetaLida &estorno() { return estorno_; }

    QLabel *ComLed3; // the reader port's lamp
    QRadioButton *chkLeitor, *chkManual;
    QLineEdit *edtEtiqueta;
    QGroupBox *GroupBox1; // "Detalhes da Etiqueta"
    QLabel *Label4, *Label18, *Label6, *Label8, *Label10, *Label14, *Label15, *Label16, *Label20, *Label22;
    QToolButton *SpeedButton3; // "<F8> Configurar"; SpeedButton2 OK and SpeedButton1 Cancel from the base

    void FormShow() override;
    void FormClose(CloseAction &action) override;
    void B_OkClick() override;     // SpeedButton2Click
    void B_CancelClick() override; // SpeedButton1Click
    void SpeedButton3Click();
    void retranslate() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostra();

    EstornoEtiquetaLida estorno_;
    QLabel *titulos_[10];
    QLabel *rotuloEtiqueta_;
};

} // namespace mervo
