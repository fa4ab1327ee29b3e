#pragma once

// "Detalhes Entrada Produção": the weighing station of one order. TCF_PesagemDesossaDetalhe
// lays out the controls under their station names; TF_PesagemDesossaDetalhe holds the station
// session, hands every operator action to it and mirrors its state back onto the controls.

#include "station/session/station_session.h"
#include "station/window/hook_label_window.h"
#include "ui/common/base_forms.h"
#include "ui/common/num_edit.h"

#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace mervo {

class TNumEdit;
class TF_PesagemQuarteioImpressora;

class TCF_PesagemDesossaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_PesagemDesossaDetalhe(QWidget *parent = nullptr);

    // Order, product, lot.
    QComboBox *cmbOrdemProducao;
    QLabel *txtOrdemProducao, *lblAliasTerminal; // the planning table of the order
    QLineEdit *Edit3;                 // product code
    QLabel *Label13;                  // product description
    QToolButton *SpeedButton1;        // product search
    QLineEdit *Edit4;                 // lot
    QToolButton *SpeedButton12;       // lot search
    QLabel *Label16;                  // lot description
    QFrame *pnlDadosEspecie;
    QComboBox *DBLookupComboBox1, *DBLookupComboBox2, *DBLookupComboBox3; // species, typing, quality
    // Mode, scale, address, label.
    QGroupBox *cxRadioGroup1;
    QLabel *lblFormaEntrada;
    QButtonGroup *formaEntradaGroup;
    QList<QRadioButton *> formaEntradaItems;
    QLabel *lblBalanca;
    QComboBox *cmbBalanca;
    QLabel *lblStatusBalanca, *lblAguardandoPesagem;
    QFrame *pnlEndereco;
    QComboBox *DBLookupComboBox4;
    QFrame *Panel_Etiqueta;
    QLineEdit *Edit6;
    QCheckBox *CheckBox2;             // "F12 - Manual "
    QToolButton *btnOp;
    QFrame *pnlProgresso;                          // ".. Aguarde executando validações"
    QProgressBar *ProgressBarProgressoValidacao;
    QToolButton *B_ConfLeitor;
    QLabel *lblMensagem;
    // Tares.
    QFrame *Panel3, *pnlTaraGancheira, *pnlRecipienteIndustrial;
    QLabel *lblTaraCarretilha, *lblTaraGancho;
    QLineEdit *NumEdit1, *edtTaraGancheira;
    QCheckBox *cbGancheira;
    QSpinBox *SpinGancheira;
    QCheckBox *chkBalancim;
    QLineEdit *edtTaraBalancim;
    QLabel *lblRecipiente, *lblVaras, *lblTituloTaraRecipiente, *lblTituloTaraVara, *lblTituloTaraTotal;
    QComboBox *cmbRecipienteIndustrial;
    QLineEdit *edtVaras;
    QLabel *lblTaraCarrinho, *lblTaraVara, *lblTaraTotalRecipiente;
    // Weight.
    QFrame *Panel9;
    QLabel *Label8, *Label19, *Label22, *Label28;
    QLineEdit *Edit1;
    TNumEdit *Edit2; // the weight: only a number with three decimals can be typed
    QCheckBox *b_Liga, *CheckBox1, *ChkPesagemManual;
    QFrame *pnlQtdManual;
    TNumEdit *nEdtQtdManual;
    QFrame *pnlMensagem, *pnlParada;
    QTableView *DBGrid1;
    // Totals strip: "Registrado" over "Restante" for the product, the order and the day.
    QFrame *pnlTotais, *pnlTotalProduto, *pnlTotalOP, *pnlTotalDIA;
    QLabel *lblRegistrado, *lblRestante, *lblTituloProduto, *lblTituloOP, *lblTituloDia;
    QLabel *txtQtdeRegistradaProduto, *txtUnidadeRegistradaProduto, *txtPesoRegistradoProduto, *lblUnidadeProduto;
    QLabel *txtQtdeRestanteProduto, *txtUnidadeRestanteProduto, *txtPesoRestanteProduto, *lblUnidadeProdutoRestante;
    QLabel *txtQtdeRegistradaOP, *txtUnidadeRegistradaOP, *txtPesoRegistradaOP, *lblUnidadeRegistradaOPKg;
    QLabel *txtQtdeRestanteOP, *txtUnidadeRestanteOP, *txtPesoRestanteOP, *lblUnidadeRestanteOPKg;
    QLabel *txtQtdeRegistradaDia, *txtUnidadeRegistradaDia, *txtPesoRegistradaDia, *lblUnidadeRegistradaDiaKg;
    QLabel *txtQtdeRestanteDia, *txtUnidadeRestanteDia, *txtPesoRestanteDia, *lblUnidadeRestanteDiaKg;
    // Tool bar.
    QToolButton *SpeedButton10, *SpeedButton9, *SpeedButton8, *SpeedButton7, *B_Confirma, *SpeedButton6;
    QToolButton *SpeedButton5, *SpeedButton4, *SpeedButton2, *SpeedButton11, *btnEstornarEtiquetas;
    QToolButton *SpeedButton13, *b_parar, *b_Impressora, *btnRetornarMateriaPrima, *B_CarregarGRF;

    void retranslate() override;
};

// The weighings grid's cells: the list's display formats, the entry form centred and the
// weight column in its own colour.
class CelulasDBGrid1 : public QStyledItemDelegate {
public:
    CelulasDBGrid1(DataQueryModel *model, QObject *parent);
    // What a cell is painted with.
    QStyleOptionViewItem opcoes(const QStyleOptionViewItem &base, const QModelIndex &index) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    DataQueryModel *model_;
};

class TF_PesagemDesossaDetalhe : public TCF_PesagemDesossaDetalhe {
    Q_OBJECT
public:
    TF_PesagemDesossaDetalhe(const OrdemEstacao &ordem, QWidget *parent = nullptr);
    ~TF_PesagemDesossaDetalhe() override;

    SessaoEstacao &sessao() { return *sessao_; }

    // Handlers: each hands the action to the session.
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *event) override;
    void b_ImpressoraClick();
    void B_CarregarGRFClick();
    void btnRetornarMateriaPrimaClick();
    // The station's printer window, made once for the station's life.
    TF_PesagemQuarteioImpressora *impressora() const { return impressora_; }

    // Writes the session's state onto the controls.
    void espelhaSessao();
    void retranslate() override;

    // "Etiquetas Lidas" while the session holds a hook's labels (null otherwise).
    QPointer<TF_PesagemDesossaLeituraEtiqueta> leituraEtiqueta;

private:
    void preencheSeletores();
    void preencheRecipientes();
    void configuraDBGrid1();
    void tituloColunasDBGrid1();
    void larguraColunasDBGrid1();
    void acaoJanela(AcaoTecla acao);
    std::unique_ptr<SessaoEstacao> sessao_;
    TF_PesagemQuarteioImpressora *impressora_ = nullptr;
    bool espelhando_ = false;
};

// The module-wide reference to the open station (null when none is open).
TF_PesagemDesossaDetalhe *F_PesagemDesossaDetalhe();

// Lets the order list open this window for its current order ("Detalhes", "I&niciar", a
// double-click). The module calls it once when it loads.
void registraJanelaEstacao();

} // namespace mervo
