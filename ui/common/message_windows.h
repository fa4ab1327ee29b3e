#pragma once

#include "core/presenter.h"
#include "core/sound_player.h"

#include <QDialog>
#include <QFrame>

class QLabel;
class QPushButton;

namespace mervo {

// A panel whose caption is a text centred on it, with room for buttons below.
class CaptionPanel : public QFrame {
    Q_OBJECT
public:
    explicit CaptionPanel(QWidget *parent = nullptr);
    QString caption() const;
    void setCaption(const QString &text);
    QLabel *captionLabel() const { return caption_; }
    QWidget *buttonArea() const { return buttons_; }

private:
    QLabel *caption_;
    QWidget *buttons_;
};

// The large stay-on-top message of the station (borderless, 760 x 222). Lines mode shows the
// word-wrapped `lblPnlMsg` with `btnOkMsg`; panel mode shows the caption of `Panel1` with the
// buttons the caller leaves visible. F5 closes it with OK in both modes. On show it plays its
// error sound (or beeps). Shown modally only through the presenter (ExibeMensagem,
// presenter().mensagemPainel).
class TF_Mensagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_Mensagem(QWidget *parent = nullptr);

    CaptionPanel *Panel1;
    QPushButton *SpeedButton2; // "&Sim"  -> OK
    QPushButton *SpeedButton1; // "&Ok <F5>" -> OK
    QPushButton *SpeedButton3; // "&Não"  -> Cancel
    QFrame *pnlMsgLinhas;
    QLabel *lblPnlMsg;
    QPushButton *btnOkMsg;     // "&Ok <F5>"
    MediaPlayer PlayerErro;
    bool montagem_pallet = false;

    // Lines mode (ExibeMensagem): Panel1 emptied and hidden, the text in lblPnlMsg.
    void prepararLinhas(const QString &text, int fontSize);
    // Panel mode: the caption of Panel1 with its size and the visible buttons.
    void prepararPainel(const QString &text, int fontSize, PanelButtons buttons);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void FormShow();
    // The window's own texts in the active language (on creation and on a language change;
    // the message itself stays as it was given).
    void retranslate();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The smaller stay-on-top message ("Mensagem"): trimmed text in red, an optional error sound.
class TF_MensagemPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget *parent = nullptr);

    MediaPlayer PlayerErro;
    QFrame *pnlMsg;
    QLabel *lblMsg;
    QPushButton *btnOk;  // "Ok"   -> mrOk (default button)
    QPushButton *btnSim; // "&Sim" -> mrYes
    QPushButton *btnNao; // "&Não" -> mrNo
    bool DisparaSomErro = false;

    // ExibeMensagemPadrao: the trimmed text and its size, the sound flag, only "Ok" visible.
    void preparar(const QString &text, int fontSize, bool playSound);
    void FormShow();
    void retranslate();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace mervo
