#pragma once
// "Selecionar Pacotes GRF" and "Selecionar Arquivos": the windows over the graphic packages
// (labels/graphic_packages.h); each mirrors its state and hands each action to its handler.

#include "labels/graphic_packages.h"
#include "ui/common/base_forms.h"

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace mervo {

class TF_ImpressaoEtiquetaInternaGRF_Enviar : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_ImpressaoEtiquetaInternaGRF_Enviar(EnvioArquivosGrf &envio, QWidget *parent = nullptr);

    QToolButton *btnConfirmar; // "&Enviar"
    QTableWidget *DBGrid1;
    QPlainTextEdit *Memo1;

    void retranslate() override;

private:
    void mostra();
    EnvioArquivosGrf &envio_;
};

class TF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF(QWidget *parent = nullptr);

    PacotesGrf &pacotes() { return pacotes_; }

    QToolButton *btnConfirmar; // "&Arquivos"
    QToolButton *btnPorta;     // "&Porta"
    QTabWidget *PageControl1;
    QTableWidget *DBGrid1;     // packages
    QTableWidget *DBGrid2;     // layouts in use
    QPushButton *btnSelecionarTodos, *btnDesmarcarTodos, *btnInverterSelecao;

    void FormShow() override;
    void B_SairClick() override;
    void btnConfirmarClick();
    void btnPortaClick();
    void retranslate() override;

private:
    void mostra();
    PacotesGrf pacotes_;
};

} // namespace mervo
