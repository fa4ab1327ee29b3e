#pragma once
// The two small windows in which a terminal's label printer port is chosen; the choice lives
// in PORT.INI of the working folder.

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace mervo {

// "Porta Impressão": the port of the label printer, the first line of PORT.INI.
class TF_PortaImpressao : public QDialog {
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget *parent = nullptr);

    QGroupBox *GroupBox1; // "Porta"
    QComboBox *ComboBox1;
    QPushButton *b_OK;

    // The port as the operator chose or typed it.
    QString portaEscolhida;

    void FormShow();
    // Refuses an empty choice; otherwise rewrites PORT.INI with it and closes.
    void b_OKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
};

// "Impressora": the quartering printer port, key PORT of section F_PesagemQuarteioImpressora
// of PORT.INI, read when the window is made and written when it closes.
class TF_PesagemQuarteioImpressora : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesagemQuarteioImpressora(QWidget *parent = nullptr);

    QGroupBox *GroupBox1; // "Porta Impressora"
    QComboBox *ComboBox1;

    QString porta;

    // Shows a port chosen elsewhere (the station's PORTIMPRESSORA.INI).
    void mostrarPorta(const QString &valor);
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void retranslate();
    bool gravada_ = false;
};

} // namespace mervo
