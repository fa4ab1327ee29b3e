/*
 * Builds the deboning weighing station window and binds it to a SessaoEstacao that it owns.
 * TCF_PesagemDesossaDetalhe lays out the widgets (toolbar, header, entry mode, label entry, tares,
 * weight, weighings grid, totals) and sets their texts. TF_PesagemDesossaDetalhe creates the
 * session from an order, routes each widget signal to the session's handler of the same name and,
 * on every alterada, runs espelhaSessao, which copies the session's per-control state onto the
 * widgets by object name. The espelhando_ flag keeps signals raised during that copy from going
 * back to the session. A file-level pointer tracks the open station, and the session reaches the
 * order list and the stop control through callbacks installed here.
 */
#include "station/window/station_window.h"
#include "station/window/label_reversal_window.h"
#include "station/window/weighing_message_window.h"

#include "core/exception_guard.h"
#include "labels/ui/graphic_packages_windows.h"
#include "labels/ui/printer_port_windows.h"
#include "production/order_list.h"
#include "production/stop_control.h"
#include "station/session/weighings_query.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/grid_binding.h"
#include "ui/common/global_form.h"
#include "ui/common/habilita_controles.h"
#include "ui/common/num_edit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace mervo {

namespace {

// One pointer for the whole program. QPointer becomes null once the window is destroyed, so
// F_PesagemDesossaDetalhe returns null rather than a stale window.
QPointer<TF_PesagemDesossaDetalhe> &estacaoAberta()
{
    static QPointer<TF_PesagemDesossaDetalhe> window;
    return window;
}

template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QFrame *panel(const char *name)
{
    auto *frame = named(new QFrame, name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

// Large bold numbers aligned to the right, for the weight strip.
QLabel *bigLabel(const char *name)
{
    auto *label = named(new QLabel, name);
    QFont font = label->font();
    font.setPointSize(28);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Only the colours the state sets go into the style sheet. An empty result, applied, clears any
// colour set earlier.
QString styleFor(const EstadoControle &state)
{
    QString style;
    if (!state.cor.isEmpty())
        style += QStringLiteral("color: %1;").arg(state.cor);
    if (!state.fundo.isEmpty())
        style += QStringLiteral("background-color: %1;").arg(state.fundo);
    return style;
}

} // namespace

// Null while no station window exists.
TF_PesagemDesossaDetalhe *F_PesagemDesossaDetalhe() { return estacaoAberta().data(); }

// The delegate keeps the model so it can turn a column number into the field it shows.
CelulasDBGrid1::CelulasDBGrid1(DataQueryModel *model, QObject *parent) : QStyledItemDelegate(parent), model_(model) {}

// Returns a copy of base filled in the same way as for painting, so the text and colours a cell
// shows can be read outside painting.
QStyleOptionViewItem CelulasDBGrid1::opcoes(const QStyleOptionViewItem &base, const QModelIndex &index) const
{
    QStyleOptionViewItem option = base;
    initStyleOption(&option, index);
    return option;
}

void CelulasDBGrid1::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The column is mapped to its field, and the text is rebuilt by textoCelulaPrincipal from the
    // raw EditRole value. The formats therefore come from the column list, not from the model's
    // display text.
    const QString campo = model_->fieldAt(index.column());
    option->text = textoCelulaPrincipal(campo, index.data(Qt::EditRole));
    // Fields are matched against the column list case-insensitively; a field that is not listed
    // keeps the default look.
    for (const ColunaGrade &coluna : colunasDBGrid1()) {
        if (campo.compare(QLatin1String(coluna.campo), Qt::CaseInsensitive) != 0)
            continue;
        if (coluna.centralizado)
            option->displayAlignment = Qt::AlignCenter;
        // The colour is skipped on selected rows so the selection still shows, and the text is set
        // to black so it reads on the light cell colour.
        if (coluna.destacado && !(option->state & QStyle::State_Selected)) {
            option->backgroundBrush = QColor(corColunaPeso());
            option->palette.setColor(QPalette::Text, Qt::black);
        }
    }
}

TCF_PesagemDesossaDetalhe::TCF_PesagemDesossaDetalhe(QWidget *parent) : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    // The station neither creates nor saves records from the toolbar, so the base's new and save
    // buttons are hidden.
    B_Novo->hide();
    B_Grava->hide();

    SpeedButton10 = addToolButton(QStringLiteral("SpeedButton10"), QString());
    SpeedButton9 = addToolButton(QStringLiteral("SpeedButton9"), QString());
    SpeedButton8 = addToolButton(QStringLiteral("SpeedButton8"), QString());
    SpeedButton7 = addToolButton(QStringLiteral("SpeedButton7"), QString());
    B_Confirma = addToolButton(QStringLiteral("B_Confirma"), QString());
    SpeedButton6 = addToolButton(QStringLiteral("SpeedButton6"), QString());
    SpeedButton5 = addToolButton(QStringLiteral("SpeedButton5"), QString());
    SpeedButton4 = addToolButton(QStringLiteral("SpeedButton4"), QString());
    SpeedButton2 = addToolButton(QStringLiteral("SpeedButton2"), QString());
    SpeedButton11 = addToolButton(QStringLiteral("SpeedButton11"), QString());
    btnEstornarEtiquetas = addToolButton(QStringLiteral("btnEstornarEtiquetas"), QString());
    SpeedButton13 = addToolButton(QStringLiteral("SpeedButton13"), QString());
    b_Impressora = addToolButton(QStringLiteral("b_Impressora"), QString());
    B_CarregarGRF = addToolButton(QStringLiteral("B_CarregarGRF"), QString());
    btnRetornarMateriaPrima = addToolButton(QStringLiteral("btnRetornarMateriaPrima"), QString());
    wrapToolBar(); // fifteen buttons: on a small screen they take two rows

    auto *main = new QVBoxLayout(ClientArea);

    // Order, product, lot, species.
    auto *cabecalho = new QGridLayout;
    cmbOrdemProducao = named(new QComboBox, "cmbOrdemProducao");
    txtOrdemProducao = named(new QLabel, "txtOrdemProducao");
    lblAliasTerminal = named(new QLabel, "lblAliasTerminal");
    Edit3 = named(new QLineEdit, "Edit3");
    SpeedButton1 = named(new QToolButton, "SpeedButton1");
    Edit4 = named(new QLineEdit, "Edit4");
    SpeedButton12 = named(new QToolButton, "SpeedButton12");
    Label16 = named(new QLabel, "Label16");
    Label13 = named(new QLabel, "Label13");
    // Row 0 holds the order selector and its labels, row 1 the product code and lot with their
    // search buttons, row 2 Label13 across all five columns, and row 3 the species panel.
    cabecalho->addWidget(cmbOrdemProducao, 0, 0, 1, 3);
    cabecalho->addWidget(txtOrdemProducao, 0, 3);
    cabecalho->addWidget(lblAliasTerminal, 0, 4);
    cabecalho->addWidget(Edit3, 1, 0);
    cabecalho->addWidget(SpeedButton1, 1, 1);
    cabecalho->addWidget(Edit4, 1, 2);
    cabecalho->addWidget(SpeedButton12, 1, 3);
    cabecalho->addWidget(Label16, 1, 4);
    cabecalho->addWidget(Label13, 2, 0, 1, 5);
    pnlDadosEspecie = panel("pnlDadosEspecie");
    auto *especie = new QHBoxLayout(pnlDadosEspecie);
    DBLookupComboBox1 = named(new QComboBox, "DBLookupComboBox1");
    DBLookupComboBox2 = named(new QComboBox, "DBLookupComboBox2");
    DBLookupComboBox3 = named(new QComboBox, "DBLookupComboBox3");
    especie->addWidget(DBLookupComboBox1);
    especie->addWidget(DBLookupComboBox2);
    especie->addWidget(DBLookupComboBox3);
    cabecalho->addWidget(pnlDadosEspecie, 3, 0, 1, 5);
    main->addLayout(cabecalho);

    // Mode, scale, address and label.
    auto *modos = new QHBoxLayout;
    lblFormaEntrada = named(new QLabel, "lblFormaEntrada");
    cxRadioGroup1 = named(new QGroupBox, "cxRadioGroup1");
    auto *itens = new QHBoxLayout(cxRadioGroup1);
    // The button ids 0 to 3 follow the entry mode texts in retranslate (scale, manual, reader,
    // reader and scale), and espelhaSessao checks a button by the same index.
    formaEntradaGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto *item = new QRadioButton;
        item->setObjectName(QStringLiteral("cxRadioGroup1Item%1").arg(i));
        formaEntradaGroup->addButton(item, i);
        formaEntradaItems.append(item);
        itens->addWidget(item);
    }
    lblBalanca = named(new QLabel, "lblBalanca");
    cmbBalanca = named(new QComboBox, "cmbBalanca");
    modos->addWidget(lblFormaEntrada);
    modos->addWidget(cxRadioGroup1);
    modos->addWidget(lblBalanca);
    modos->addWidget(cmbBalanca, 1);
    lblStatusBalanca = named(new QLabel, "lblStatusBalanca");
    lblAguardandoPesagem = named(new QLabel, "lblAguardandoPesagem");
    // Hidden at first; the session's control state decides when it shows.
    lblAguardandoPesagem->hide();
    modos->addWidget(lblStatusBalanca);
    modos->addWidget(lblAguardandoPesagem);
    pnlEndereco = panel("pnlEndereco");
    auto *endereco = new QHBoxLayout(pnlEndereco);
    DBLookupComboBox4 = named(new QComboBox, "DBLookupComboBox4");
    endereco->addWidget(DBLookupComboBox4);
    modos->addWidget(pnlEndereco, 1);
    main->addLayout(modos);

    Panel_Etiqueta = panel("Panel_Etiqueta");
    auto *etiqueta = new QHBoxLayout(Panel_Etiqueta);
    Edit6 = named(new QLineEdit, "Edit6");
    // keepEnterKey keeps Enter from moving the focus, so returnPressed below can take the label.
    keepEnterKey(Edit6); // Enter ends a label (typed or from a keyboard reader), never moves on
    CheckBox2 = named(new QCheckBox, "CheckBox2");
    btnOp = named(new QToolButton, "btnOp");
    B_ConfLeitor = named(new QToolButton, "B_ConfLeitor");
    B_ConfLeitor->hide();
    lblMensagem = named(new QLabel, "lblMensagem");
    etiqueta->addWidget(Edit6, 1);
    etiqueta->addWidget(lblMensagem);
    etiqueta->addWidget(B_ConfLeitor);
    etiqueta->addWidget(btnOp);
    etiqueta->addWidget(CheckBox2);
    main->addWidget(Panel_Etiqueta);
    // Set here rather than in retranslate, so it is never translated.
    btnOp->setText(QStringLiteral("OP"));

    // The progress of a pallet read, shown while its boxes are validated and fed.
    pnlProgresso = panel("pnlProgresso");
    auto *progresso = new QVBoxLayout(pnlProgresso);
    progresso->addWidget(named(new QLabel, "lblProgresso"));
    ProgressBarProgressoValidacao = named(new QProgressBar, "ProgressBarProgressoValidacao");
    progresso->addWidget(ProgressBarProgressoValidacao);
    // Hidden until the session's control state shows it.
    pnlProgresso->hide();
    main->addWidget(pnlProgresso);

    // Tares.
    Panel3 = panel("Panel3");
    auto *taras = new QHBoxLayout(Panel3);
    pnlTaraGancheira = panel("pnlTaraGancheira");
    auto *gancheira = new QHBoxLayout(pnlTaraGancheira);
    lblTaraCarretilha = named(new QLabel, "lblTaraCarretilha");
    NumEdit1 = named(new QLineEdit, "NumEdit1");
    lblTaraGancho = named(new QLabel, "lblTaraGancho");
    edtTaraGancheira = named(new QLineEdit, "edtTaraGancheira");
    cbGancheira = named(new QCheckBox, "cbGancheira");
    SpinGancheira = named(new QSpinBox, "SpinGancheira");
    // The hook count starts at 1, so zero hooks cannot be chosen.
    SpinGancheira->setMinimum(1);
    for (QWidget *w : std::initializer_list<QWidget *>{lblTaraCarretilha, NumEdit1, lblTaraGancho, edtTaraGancheira,
                                                       cbGancheira, SpinGancheira})
        gancheira->addWidget(w);
    pnlRecipienteIndustrial = panel("pnlRecipienteIndustrial");
    auto *recipiente = new QGridLayout(pnlRecipienteIndustrial);
    lblRecipiente = named(new QLabel, "lblRecipiente");
    cmbRecipienteIndustrial = named(new QComboBox, "cmbRecipienteIndustrial");
    lblVaras = named(new QLabel, "lblVaras");
    edtVaras = named(new QLineEdit, "edtVaras");
    lblTituloTaraRecipiente = named(new QLabel, "lblTituloTaraRecipiente");
    lblTituloTaraVara = named(new QLabel, "lblTituloTaraVara");
    lblTituloTaraTotal = named(new QLabel, "lblTituloTaraTotal");
    lblTaraCarrinho = named(new QLabel, "lblTaraCarrinho");
    lblTaraVara = named(new QLabel, "lblTaraVara");
    lblTaraTotalRecipiente = named(new QLabel, "lblTaraTotalRecipiente");
    recipiente->addWidget(lblRecipiente, 0, 0);
    recipiente->addWidget(cmbRecipienteIndustrial, 0, 1);
    recipiente->addWidget(lblVaras, 0, 2);
    recipiente->addWidget(edtVaras, 0, 3);
    recipiente->addWidget(lblTituloTaraRecipiente, 1, 0);
    recipiente->addWidget(lblTaraCarrinho, 1, 1);
    recipiente->addWidget(lblTituloTaraVara, 1, 2);
    recipiente->addWidget(lblTaraVara, 1, 3);
    recipiente->addWidget(lblTituloTaraTotal, 1, 4);
    recipiente->addWidget(lblTaraTotalRecipiente, 1, 5);
    chkBalancim = named(new QCheckBox, "chkBalancim");
    edtTaraBalancim = named(new QLineEdit, "edtTaraBalancim");
    // The balance-arm tare is only shown here and cannot be typed.
    edtTaraBalancim->setReadOnly(true);
    taras->addStretch(1);
    taras->addWidget(chkBalancim);
    taras->addWidget(edtTaraBalancim);
    taras->addWidget(pnlTaraGancheira);
    taras->addWidget(pnlRecipienteIndustrial);
    main->addWidget(Panel3);

    // Weight.
    auto *peso = new QHBoxLayout;
    Panel9 = panel("Panel9");
    auto *status = new QGridLayout(Panel9);
    Label8 = bigLabel("Label8");
    Label19 = bigLabel("Label19");
    Label22 = bigLabel("Label22");
    status->addWidget(Label8, 0, 0);
    status->addWidget(Label19, 0, 1);
    status->addWidget(Label22, 0, 2);
    peso->addWidget(Panel9, 2);
    auto *entrada = new QVBoxLayout;
    Edit1 = named(new QLineEdit, "Edit1");
    Edit1->setReadOnly(true);
    // A numeric edit with three decimals and no thousands separator for the typed weight.
    Edit2 = named(new TNumEdit, "Edit2");
    Edit2->setDecimals(3);
    Edit2->setShowSeparator(false);
    QFont weightFont = Edit2->font();
    weightFont.setPointSize(20);
    Edit2->setFont(weightFont);
    Label28 = named(new QLabel, "Label28");
    b_Liga = named(new QCheckBox, "b_Liga");
    CheckBox1 = named(new QCheckBox, "CheckBox1");
    ChkPesagemManual = named(new QCheckBox, "ChkPesagemManual");
    pnlQtdManual = panel("pnlQtdManual");
    auto *quantidade = new QHBoxLayout(pnlQtdManual);
    nEdtQtdManual = named(new TNumEdit, "nEdtQtdManual");
    quantidade->addWidget(nEdtQtdManual);
    for (QWidget *w : std::initializer_list<QWidget *>{Edit1, Edit2, Label28, b_Liga, CheckBox1, ChkPesagemManual, pnlQtdManual})
        entrada->addWidget(w);
    peso->addLayout(entrada, 1);
    main->addLayout(peso);

    pnlMensagem = panel("pnlMensagem");
    main->addWidget(pnlMensagem);
    pnlParada = panel("pnlParada");
    auto *parada = new QHBoxLayout(pnlParada);
    b_parar = named(new QToolButton, "b_parar");
    parada->addWidget(b_parar);
    main->addWidget(pnlParada);
    DBGrid1 = named(new QTableView, "DBGrid1");
    main->addWidget(DBGrid1, 1);

    // Totals strip.
    pnlTotais = panel("pnlTotais");
    auto *totais = new QHBoxLayout(pnlTotais);
    auto *titulos = new QVBoxLayout;
    lblRegistrado = named(new QLabel, "lblRegistrado");
    lblRestante = named(new QLabel, "lblRestante");
    titulos->addStretch(1);
    titulos->addWidget(lblRegistrado);
    titulos->addWidget(lblRestante);
    totais->addLayout(titulos);
    // Builds one totals panel: the title across row 0, the four registered labels on row 1 and the
    // four remaining labels on row 2. nomes gives the eight object names in that order, registered
    // first, and espelhaSessao finds the labels by those names.
    const auto painelTotal = [&](const char *nome, QLabel *&titulo, const char *nomeTitulo,
                                 std::initializer_list<QLabel **> registrado, std::initializer_list<QLabel **> restante,
                                 std::initializer_list<const char *> nomes) {
        QFrame *frame = panel(nome);
        auto *grade = new QGridLayout(frame);
        titulo = named(new QLabel, nomeTitulo);
        titulo->setAlignment(Qt::AlignCenter);
        grade->addWidget(titulo, 0, 0, 1, 4);
        auto nome_ = nomes.begin();
        int coluna = 0;
        for (QLabel **label : registrado) {
            *label = named(new QLabel, *nome_++);
            grade->addWidget(*label, 1, coluna++);
        }
        coluna = 0;
        for (QLabel **label : restante) {
            *label = named(new QLabel, *nome_++);
            grade->addWidget(*label, 2, coluna++);
        }
        totais->addWidget(frame, 1);
        return frame;
    };
    pnlTotalProduto = painelTotal(
        "pnlTotalProduto", lblTituloProduto, "lblTituloProduto",
        {&txtQtdeRegistradaProduto, &txtUnidadeRegistradaProduto, &txtPesoRegistradoProduto, &lblUnidadeProduto},
        {&txtQtdeRestanteProduto, &txtUnidadeRestanteProduto, &txtPesoRestanteProduto, &lblUnidadeProdutoRestante},
        {"txtQtdeRegistradaProduto", "txtUnidadeRegistradaProduto", "txtPesoRegistradoProduto", "lblUnidadeProduto",
         "txtQtdeRestanteProduto", "txtUnidadeRestanteProduto", "txtPesoRestanteProduto", "lblUnidadeProdutoRestante"});
    pnlTotalOP = painelTotal(
        "pnlTotalOP", lblTituloOP, "lblTituloOP",
        {&txtQtdeRegistradaOP, &txtUnidadeRegistradaOP, &txtPesoRegistradaOP, &lblUnidadeRegistradaOPKg},
        {&txtQtdeRestanteOP, &txtUnidadeRestanteOP, &txtPesoRestanteOP, &lblUnidadeRestanteOPKg},
        {"txtQtdeRegistradaOP", "txtUnidadeRegistradaOP", "txtPesoRegistradaOP", "lblUnidadeRegistradaOPKg",
         "txtQtdeRestanteOP", "txtUnidadeRestanteOP", "txtPesoRestanteOP", "lblUnidadeRestanteOPKg"});
    pnlTotalDIA = painelTotal(
        "pnlTotalDIA", lblTituloDia, "lblTituloDia",
        {&txtQtdeRegistradaDia, &txtUnidadeRegistradaDia, &txtPesoRegistradaDia, &lblUnidadeRegistradaDiaKg},
        {&txtQtdeRestanteDia, &txtUnidadeRestanteDia, &txtPesoRestanteDia, &lblUnidadeRestanteDiaKg},
        {"txtQtdeRegistradaDia", "txtUnidadeRegistradaDia", "txtPesoRegistradaDia", "lblUnidadeRegistradaDiaKg",
         "txtQtdeRestanteDia", "txtUnidadeRestanteDia", "txtPesoRestanteDia", "lblUnidadeRestanteDiaKg"});
    // Set once here and never translated.
    for (QLabel *kg : {lblUnidadeRegistradaOPKg, lblUnidadeRestanteOPKg, lblUnidadeRegistradaDiaKg, lblUnidadeRestanteDiaKg,
                       lblUnidadeProduto, lblUnidadeProdutoRestante})
        kg->setText(QStringLiteral("KG"));
    main->addWidget(pnlTotais);

    // Qualified call: the texts are set once all widgets exist, without reaching the derived
    // class's retranslate.
    TCF_PesagemDesossaDetalhe::retranslate();
}

void TCF_PesagemDesossaDetalhe::retranslate()
{
    TF_DetailGrid5::retranslate();
    setWindowTitle(tr("Detalhes Entrada Produção"));
    SpeedButton9->setText(tr("F2-P&roduto"));
    SpeedButton8->setText(tr("F3-&Espécie"));
    SpeedButton7->setText(tr("F4-&Tipif."));
    B_Confirma->setText(tr("F5 - &Confirma"));
    // The progress caption is found by name because it has no member pointer.
    if (auto *lblProgresso = findChild<QLabel *>(QStringLiteral("lblProgresso")))
        lblProgresso->setText(tr(".. Aguarde executando validações"));
    SpeedButton6->setText(tr("F6-&Qual."));
    SpeedButton5->setText(tr("F7-Pe&so"));
    SpeedButton4->setText(tr("F8-&Gancheira"));
    SpeedButton2->setText(tr("F9-&Tara"));
    SpeedButton11->setText(tr("F10-&Ultima"));
    btnEstornarEtiquetas->setText(tr("Alt+F10-Et&iq."));
    SpeedButton13->setText(tr("F11-&Lote"));
    b_parar->setText(tr("Alt+F12-Parar"));
    b_Impressora->setText(tr("&Impressora"));
    B_CarregarGRF->setText(tr("&Carregar GRF"));
    btnRetornarMateriaPrima->setText(tr("&Retornar Matéria-Prima"));
    lblFormaEntrada->setText(tr("Forma Entrada"));
    // The order must match the button ids given in the constructor.
    const char *const modos[] = {QT_TR_NOOP("Balança"), QT_TR_NOOP("Manual"), QT_TR_NOOP("Leitor"),
                                 QT_TR_NOOP("Leitor e Balança")};
    for (int i = 0; i < formaEntradaItems.size(); ++i)
        formaEntradaItems[i]->setText(tr(modos[i]));
    lblBalanca->setText(tr("Balança"));
    CheckBox2->setText(tr("F12 - Manual "));
    CheckBox1->setText(tr("&Pesagem Automática"));
    ChkPesagemManual->setText(tr("Pesagem Manual"));
    Label28->setText(tr("Peso Confirmado!"));
    lblTaraCarretilha->setText(tr("Tara Carretilha"));
    lblTaraGancho->setText(tr("Tara Gancheira"));
    cbGancheira->setText(tr("Gancheira"));
    chkBalancim->setText(tr("Balancim"));
    lblRecipiente->setText(tr("Recipiente"));
    lblVaras->setText(tr("Varas"));
    lblTituloTaraRecipiente->setText(tr("Tara Recipiente"));
    lblTituloTaraVara->setText(tr("Tara Varas"));
    lblTituloTaraTotal->setText(tr("Tara Total"));
    lblRegistrado->setText(tr("Registrado"));
    lblRestante->setText(tr("Restante"));
    lblTituloProduto->setText(tr("Produto"));
    lblTituloOP->setText(tr("O.P."));
    lblTituloDia->setText(tr("Dia"));
    b_Liga->setText(tr("Liga"));
    // The search buttons show a fixed "..."; only their tooltips are translated.
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(tr("Pesquisa Produto"));
    SpeedButton12->setText(QStringLiteral("..."));
    SpeedButton12->setToolTip(tr("Pesquisa Lote"));
}

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(const OrdemEstacao &ordem, QWidget *parent)
    : TCF_PesagemDesossaDetalhe(parent), sessao_(std::make_unique<SessaoEstacao>(ordem))
{
    // Set before the session is wired and before FormCreate runs, so F_PesagemDesossaDetalhe
    // already returns this window while they run.
    estacaoAberta() = this;
    instalaJanelaMensagemPesagem(); // the weighing messages of this station show TF_MensagensPesagemDesossa
    SessaoEstacao &s = *sessao_;
    // The session asks for actions that need this window (lot, reversal, stop) through acaoJanela.
    s.acaoJanela = [this](AcaoTecla acao) { acaoJanela(acao); };
    // Every alterada from the session re-mirrors all controls.
    connect(&s, &SessaoEstacao::alterada, this, [this] { espelhaSessao(); });

    connectGuarded(formaEntradaGroup, &QButtonGroup::idClicked, this, [this](int id) {
        // Ignored while mirroring. Otherwise the session gets cxRadioGroup1Editing and then
        // cxRadioGroup1Click, in that order.
        if (espelhando_)
            return;
        sessao_->cxRadioGroup1Editing();
        sessao_->cxRadioGroup1Click(id);
    });
    // activated fires only on the operator's choice, so the index that the mirror sets does not
    // reach the session.
    connectGuarded(cmbBalanca, &QComboBox::activated, this, [this](int index) { sessao_->cmbBalancaClick(index); });
    connectGuarded(SpeedButton10, &QToolButton::clicked, this, [this] { sessao_->SpeedButton10Click(); });
    // The F10 and Alt+F10 buttons go through acaoJanela, which checks again that the session has
    // them enabled.
    connectGuarded(SpeedButton11, &QToolButton::clicked, this, [this] { acaoJanela(AcaoTecla::EstornaUltima); });
    connectGuarded(btnEstornarEtiquetas, &QToolButton::clicked, this, [this] { acaoJanela(AcaoTecla::EstornaEtiquetas); });
    connectGuarded(B_Confirma, &QToolButton::clicked, this,
                   [this] { sessao_->B_ConfirmaClick(OrigemConfirmacao::Operador); });
    connectGuarded(ChkPesagemManual, &QCheckBox::clicked, this, [this](bool on) { sessao_->ChkPesagemManualClick(on); });
    connectGuarded(CheckBox1, &QCheckBox::clicked, this, [this](bool on) { sessao_->CheckBox1Click(on); });
    connectGuarded(CheckBox2, &QCheckBox::clicked, this, [this](bool on) { sessao_->CheckBox2Click(on); });
    connectGuarded(Edit2, &QLineEdit::textEdited, this, [this](const QString &text) { sessao_->Edit2Changed(text); });
    setOnExit(Edit2, [this] { sessao_->Edit2Exit(); });
    connectGuarded(nEdtQtdManual, &QLineEdit::textEdited, this,
                   [this] { sessao_->nEdtQtdManualChanged(nEdtQtdManual->Value()); });
    setOnExit(nEdtQtdManual, [this] { sessao_->nEdtQtdManualExit(); });
    connectGuarded(Edit6, &QLineEdit::textEdited, this, [this](const QString &text) { sessao_->Edit6Changed(text); });
    connectGuarded(Edit6, &QLineEdit::returnPressed, this, [this] {
        // Enter sends the session's own copy of Edit6's text, kept up to date by Edit6Changed, as
        // a reader packet.
        sessao_->DataPacketLeitorPacket(sessao_->controles.textoDe(QStringLiteral("Edit6")));
    });
    connectGuarded(btnOp, &QToolButton::clicked, this, [this] { sessao_->btnOpClick(); });
    connectGuarded(DBLookupComboBox4, &QComboBox::activated, this, [this](int index) { sessao_->DBLookupComboBox4Change(index); });
    connectGuarded(b_Liga, &QCheckBox::clicked, this, [this](bool on) { sessao_->b_LigaClick(on); });
    connectGuarded(b_Impressora, &QToolButton::clicked, this, [this] { b_ImpressoraClick(); });
    connectGuarded(B_CarregarGRF, &QToolButton::clicked, this, [this] { B_CarregarGRFClick(); });
    connectGuarded(btnRetornarMateriaPrima, &QToolButton::clicked, this, [this] { btnRetornarMateriaPrimaClick(); });
    connectGuarded(b_parar, &QToolButton::clicked, this, [this] { acaoJanela(AcaoTecla::Parada); });

    // Product, lot, order and species.
    s.localizaOrdemLista = [](const QVariant &idOrdemProducao) -> std::optional<OrdemEstacao> {
        // Finds the order in the list's query. On success the list moves to that row and returns
        // its current order; with no list open or the order not listed, the result is nullopt.
        TF_PesagemDesossa *lista = F_PesagemDesossa();
        if (!lista || !lista->Q_PesagemDesossa.Locate(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao))
            return std::nullopt;
        lista->selecionaOrdem(lista->Q_PesagemDesossa.RecNo());
        return lista->ordemAtual();
    };
    connectGuarded(Edit3, &QLineEdit::textEdited, this, [this](const QString &text) { sessao_->Edit3Changed(text); });
    setOnExit(Edit3, [this] { sessao_->Edit3Exit(); });
    connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { sessao_->SpeedButton1Click(); });
    connectGuarded(Edit4, &QLineEdit::textEdited, this, [this](const QString &text) { sessao_->Edit4Changed(text); });
    setOnExit(Edit4, [this] { sessao_->Edit4Exit(); });
    connectGuarded(SpeedButton12, &QToolButton::clicked, this, [this] { sessao_->SpeedButton12Click(); });
    connectGuarded(SpeedButton13, &QToolButton::clicked, this, [this] { sessao_->SpeedButton13Click(); });
    // The species, typification and quality changes are ignored during a mirror, which sets their
    // index.
    connectGuarded(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!espelhando_)
            sessao_->DBLookupComboBox1Change(index);
    });
    // A choice made by the operator also runs the species close-up handler.
    connectGuarded(DBLookupComboBox1, &QComboBox::activated, this, [this] { sessao_->DBLookupComboBox1CloseUp(); });
    setOnExit(DBLookupComboBox1, [this] { sessao_->DBLookupComboBox1Exit(); });
    connectGuarded(DBLookupComboBox2, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!espelhando_)
            sessao_->DBLookupComboBox2Change(index);
    });
    connectGuarded(DBLookupComboBox3, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!espelhando_)
            sessao_->DBLookupComboBox3Change(index);
    });
    connectGuarded(cmbOrdemProducao, &QComboBox::activated, this, [this](int index) {
        sessao_->cmbOrdemProducaoClick(index);
    });
    // Tares.
    connectGuarded(NumEdit1, &QLineEdit::textEdited, this, [this](const QString &text) { sessao_->NumEdit1Changed(text); });
    setOnExit(NumEdit1, [this] { sessao_->NumEdit1Exit(); });
    connectGuarded(edtTaraGancheira, &QLineEdit::textEdited, this,
                   [this](const QString &text) { sessao_->edtTaraGancheiraChanged(text); });
    setOnExit(edtTaraGancheira, [this] { sessao_->edtTaraGancheiraExit(); });
    connectGuarded(edtVaras, &QLineEdit::textEdited, this, [this](const QString &text) { sessao_->edtVarasChanged(text); });
    setOnExit(edtVaras, [this] { sessao_->edtVarasExit(); });
    connectGuarded(cbGancheira, &QCheckBox::clicked, this, [this](bool on) { sessao_->cbGancheiraClick(on); });
    connectGuarded(chkBalancim, &QCheckBox::clicked, this, [this](bool on) { sessao_->chkBalancimClick(on); });
    // Guarded twice: the flag here, and the signal blocker espelhaSessao puts on spin boxes.
    connectGuarded(SpinGancheira, &QSpinBox::valueChanged, this, [this](int value) {
        if (!espelhando_)
            sessao_->SpinGancheiraChange(value);
    });
    connectGuarded(cmbRecipienteIndustrial, &QComboBox::activated, this,
                   [this](int index) { sessao_->cmbRecipienteIndustrialCloseUp(index); });
    connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this] {
        sessao_->SpeedButton4Click(true);
    });
    connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this] { sessao_->SpeedButton2Click(true); });
    // The recipient list is refilled each time the session's query opens.
    connect(&s.Q_RecipienteIndustrial, &DataQuery::afterOpen, this, [this] { preencheRecipientes(); });

    // The weighings and the stop control's planning table.
    configuraDBGrid1();
    // The planning table goes to the stop control of the open order list; with no list or no stop
    // control it is dropped.
    s.setIdTabelaPCP = [](double idTabelaPcp) {
        if (TF_PesagemDesossa *lista = F_PesagemDesossa(); lista && lista->ControleParada)
            lista->ControleParada->setIdTabelaPCP(idTabelaPcp);
    };

    // The station's labels print inside the confirmation, to the printer of its printer window.
    s.instalaImpressaoEtiquetas();
    // One printer window, parented to this window and reused by every b_ImpressoraClick.
    impressora_ = new TF_PesagemQuarteioImpressora(this);

    // FormCreate runs after every callback and connection is in place, so any alterada it emits is
    // mirrored.
    s.FormCreate();
    // Called now that sessao_ is set, so the column titles and the mirror run too.
    TF_PesagemDesossaDetalhe::retranslate();
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe()
{
    // FormDestroy: every port of the station is closed with its session.
    sessao_->disconnect(this);
    // The connections from the session to this window were cut just above, so anything FormDestroy
    // emits no longer reaches espelhaSessao.
    sessao_->FormDestroy();
}

void TF_PesagemDesossaDetalhe::retranslate()
{
    TCF_PesagemDesossaDetalhe::retranslate();
    // Skipped while there is no session, since the column titles and the mirror read it.
    if (sessao_) {
        tituloColunasDBGrid1();
        espelhaSessao();
    }
}

void TF_PesagemDesossaDetalhe::FormShow()
{
    TCF_PesagemDesossaDetalhe::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    // The session's FormShow runs before the selectors are filled from its queries and before the
    // mirror.
    sessao_->FormShow();
    impressora_->mostrarPorta(sessao_->portaImpressora);
    preencheSeletores();
    tituloColunasDBGrid1();
    espelhaSessao();
}

void TF_PesagemDesossaDetalhe::preencheSeletores()
{
    // Each combo is rebuilt from the query rows with its signals blocked, so clearing and adding
    // call no handler. The item index equals the query row, and that index is what the index-based
    // session handlers receive.
    const auto fill = [](QComboBox *combo, const DataQuery &query, const QString &field) {
        const QSignalBlocker block(combo);
        combo->clear();
        for (int row = 0; row < query.RecordCount(); ++row)
            combo->addItem(query.value(row, field).toString());
    };
    fill(cmbBalanca, sessao_->qryBalanca, QStringLiteral("DESCRICAO_BALANCA"));
    fill(cmbOrdemProducao, sessao_->Q_OrdemProducao, QStringLiteral("DESCRICAO_OP"));
    fill(DBLookupComboBox4, sessao_->Q_Enderecamento, QStringLiteral("DESCRICAO"));
    fill(DBLookupComboBox1, sessao_->Q_Especie, QStringLiteral("DESCRICAO"));
    fill(DBLookupComboBox2, sessao_->Q_SiglaTipificacao, QStringLiteral("DESCRICAO"));
    fill(DBLookupComboBox3, sessao_->Q_QualidadeCarcaca, QStringLiteral("DESCRICAO"));
}

void TF_PesagemDesossaDetalhe::preencheRecipientes()
{
    const QSignalBlocker block(cmbRecipienteIndustrial);
    cmbRecipienteIndustrial->clear();
    const DataQuery &recipientes = sessao_->Q_RecipienteIndustrial;
    // Each item shows "CODIGO - DESCRICAO" for its row, in query order.
    for (int row = 0; row < recipientes.RecordCount(); ++row)
        cmbRecipienteIndustrial->addItem(QStringLiteral("%1 - %2").arg(recipientes.value(row, QStringLiteral("CODIGO")).toString(),
                                                                       recipientes.value(row, QStringLiteral("DESCRICAO")).toString()));
}

void TF_PesagemDesossaDetalhe::configuraDBGrid1()
{
    DataQuery &principal = sessao_->Q_Principal;
    QStringList campos;
    // The grid shows only the listed fields, in the list's order.
    for (const ColunaGrade &coluna : colunasDBGrid1())
        campos << QString::fromLatin1(coluna.campo);
    principal.setVisibleFields(campos);
    bindGrid(DBGrid1, &principal);
    // The delegate is parented to the grid and is deleted with it.
    DBGrid1->setItemDelegate(new CelulasDBGrid1(principal.model(), DBGrid1));
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Clicking focuses the grid, but Tab skips it and the arrows do not leave it with Tab.
    DBGrid1->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    DBGrid1->setTabKeyNavigation(false);
    // A re-opened list starts its columns afresh: they take their titles' widths again.
    connect(principal.model(), &QAbstractItemModel::modelReset, this, [this] { larguraColunasDBGrid1(); });
    // The titles and widths are applied once now; the modelReset connection applies the widths
    // again after each reopen.
    tituloColunasDBGrid1();
}

void TF_PesagemDesossaDetalhe::tituloColunasDBGrid1()
{
    DataQuery &principal = sessao_->Q_Principal;
    for (const ColunaGrade &coluna : colunasDBGrid1()) {
        // The label column takes the session's title when it has one, translated without a
        // disambiguation. Every other column uses its listed title with its significado.
        const bool etiqueta = QLatin1String(coluna.campo) == QLatin1String("ETIQUETA_RASTREABILIDADE");
        const QByteArray titulo = etiqueta && !sessao_->tituloColunaEtiqueta.isEmpty()
                                      ? sessao_->tituloColunaEtiqueta.toUtf8()
                                      : QByteArray(coluna.titulo);
        principal.setDisplayLabel(QString::fromLatin1(coluna.campo),
                                  QCoreApplication::translate("TF_PesagemDesossaDetalhe", titulo.constData(),
                                                              etiqueta ? nullptr : coluna.significado));
    }
    // Tells the view that every header title changed; the widths then follow the new titles.
    principal.model()->headerDataChanged(Qt::Horizontal, 0, principal.model()->columnCount() - 1);
    larguraColunasDBGrid1();
}

void TF_PesagemDesossaDetalhe::larguraColunasDBGrid1()
{
    // Every column at least as wide as its title in the language shown ("Etiqueta
    // Rastreabilidade" is wider than a default column).
    QHeaderView *header = DBGrid1->horizontalHeader();
    // Each width is the larger of the default and the title's hint. For example, a default of 100
    // px and a hint of 160 px gives 160, while a short title keeps 100.
    for (int coluna = 0; coluna < header->count(); ++coluna)
        header->resizeSection(coluna, qMax(header->defaultSectionSize(), header->sectionSizeHint(coluna)));
}

void TF_PesagemDesossaDetalhe::espelhaSessao()
{
    // From here until the flag is cleared, the change handlers guarded by espelhando_ do nothing.
    espelhando_ = true;
    const ControlesEstacao &controles = sessao_->controles;
    for (const QString &name : controles.names()) {
        // Controls are matched by object name; a name with no widget is skipped.
        auto *widget = name == QLatin1String("cxRadioGroup1") ? cxRadioGroup1 : findChild<QWidget *>(name);
        if (!widget)
            continue;
        const EstadoControle state = controles.value(name);
        widget->setVisible(state.visivel);
        widget->setEnabled(state.habilitado);
        // Applied every time, so a colour removed from the state is cleared here too.
        widget->setStyleSheet(styleFor(state));
        // Buttons and labels get the translated text. Line edits get the text unchanged, since it
        // is data and not a caption.
        const QString text = state.texto ? QCoreApplication::translate("TF_PesagemDesossaDetalhe", state.texto->toUtf8().constData())
                                         : QString();
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            edit->setReadOnly(state.somenteLeitura);
            // The edit is written only when its text differs, so a mirror does not move the
            // cursor.
            if (state.texto && edit->text() != *state.texto)
                edit->setText(*state.texto);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            // Only checkable buttons take the checked flag; plain buttons ignore it.
            if (button->isCheckable())
                button->setChecked(state.marcado);
            if (state.texto)
                button->setText(text);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (state.texto)
                label->setText(text);
        } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
            // Blocked so setting the value does not emit valueChanged.
            const QSignalBlocker block(spin);
            if (state.texto)
                spin->setValue(state.texto->toInt());
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // Blocked so the index set here does not emit currentIndexChanged.
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(state.indice);
        }
    }
    ProgressBarProgressoValidacao->setRange(sessao_->progresso.minimo, sessao_->progresso.maximo);
    ProgressBarProgressoValidacao->setValue(sessao_->progresso.posicao);
    const int forma = sessao_->formaEntrada();
    // An index out of range leaves the radio buttons as they are.
    if (forma >= 0 && forma < formaEntradaItems.size())
        formaEntradaItems[forma]->setChecked(true);
    // When controls are locked, every control is disabled except Sair, so the window can still be
    // closed.
    if (sessao_->controlesBloqueados) {
        HabilitaControles(this, false);
        B_Sair->setEnabled(true);
    }
    // The hook label form mirrors the session's hook labels while there are any.
    if (sessao_->TF_PesagemDesossaLeituraEtiqueta) {
        // Created on first need, parented to this window, and then mirrored each time.
        if (!leituraEtiqueta)
            leituraEtiqueta = new TF_PesagemDesossaLeituraEtiqueta(*sessao_, this);
        leituraEtiqueta->espelha();
        // Shown or hidden as the session's state says.
        leituraEtiqueta->setVisible(sessao_->TF_PesagemDesossaLeituraEtiqueta->visivel);
    } else if (leituraEtiqueta) {
        leituraEtiqueta->hide();
        // Deleted later rather than at once, because this can run inside one of that window's own
        // handlers.
        leituraEtiqueta->deleteLater();
    }
    // Cleared before the focus moves, so handlers run by the focus change reach the session again.
    espelhando_ = false;
    // The request is taken before the focus moves: leaving a control runs its exit handler,
    // which mirrors the session again.
    if (const QString foco = std::exchange(sessao_->focoSolicitado, QString()); !foco.isEmpty()) {
        // The target takes the focus only if it exists and is enabled; the request is dropped
        // either way.
        if (auto *target = findChild<QWidget *>(foco); target && target->isEnabled())
            target->setFocus();
    }
}

bool TF_PesagemDesossaDetalhe::FormKeyDown(QKeyEvent *event)
{
    // F3 in the product or lot field opens its search instead of the species.
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
        QWidget *foco = focusWidget();
        // Edit3KeyDown and Edit4KeyDown report whether they handled F3. If they did not, F3 goes
        // on to the session's key handling below.
        if ((foco == Edit3 && sessao_->Edit3KeyDown(event->key())) || (foco == Edit4 && sessao_->Edit4KeyDown(event->key())))
            return true;
        // F3 in the label field picks a grouped label.
        if (foco == Edit6 && btnOp->isVisible()) {
            sessao_->btnOpClick();
            return true;
        }
    }
    // The session's key table comes before the base form's keys.
    if (sessao_->teclaPressionada(event->key(), event->modifiers()))
        return true;
    return TCF_PesagemDesossaDetalhe::FormKeyDown(event);
}

bool TF_PesagemDesossaDetalhe::FormCloseQuery()
{
    // The session is told first; the base's answer decides whether the window closes.
    sessao_->FormCloseQuery();
    return TCF_PesagemDesossaDetalhe::FormCloseQuery();
}

void TF_PesagemDesossaDetalhe::FormClose(CloseAction &action)
{
    // The base handles the close action first, then the session runs its close steps.
    TCF_PesagemDesossaDetalhe::FormClose(action);
    sessao_->FormClose();
}

void TF_PesagemDesossaDetalhe::b_ImpressoraClick()
{
    // The station's printer: shown, and kept (PORTIMPRESSORA.INI) as chosen.
    impressora_->mostrarPorta(sessao_->portaImpressora);
    // Whatever the dialog ends with, the session is then given the port the printer window now
    // holds.
    execDialog(*impressora_);
    sessao_->portaImpressoraEscolhida(impressora_->porta);
}

void TF_PesagemDesossaDetalhe::B_CarregarGRFClick()
{
    // The session decides whether to open the GRF window; it receives the window as a callback
    // that runs it modally.
    sessao_->B_CarregarGRFClick([this] {
        TF_ImpressaoEtiquetaInternaGRF janela(this);
        execDialog(janela);
    });
}

void TF_PesagemDesossaDetalhe::btnRetornarMateriaPrimaClick()
{
    // Nothing happens unless the session has the button enabled.
    if (!sessao_->controles.habilitado(QStringLiteral("btnRetornarMateriaPrima")))
        return;
    // The returns weighing window comes with the returns; the ports are handed over around it.
    sessao_->liberaPortasDurante([] {});
}

void TF_PesagemDesossaDetalhe::acaoJanela(AcaoTecla acao)
{
    // Each action runs only when the session has its control enabled, or, for a stop, its panel
    // visible; otherwise the call does nothing.
    if (acao == AcaoTecla::Lote && sessao_->controles.habilitado(QStringLiteral("SpeedButton13"))) {
        sessao_->SpeedButton13Click();
        return;
    }
    if (acao == AcaoTecla::EstornaUltima && sessao_->controles.habilitado(QStringLiteral("SpeedButton11"))) {
        sessao_->SpeedButton11Click();
        return;
    }
    if (acao == AcaoTecla::EstornaEtiquetas && sessao_->controles.habilitado(QStringLiteral("btnEstornarEtiquetas"))) {
        sessao_->btnEstornarEtiquetasClick([this] {
            // The reversal window is built on the stack over this session and runs modally inside
            // the session's handler.
            TF_PesagemDesossaDetalheEstorno janela(*sessao_, this);
            execDialog(janela);
        });
        return;
    }
    if (acao == AcaoTecla::Parada && sessao_->controles.visivel(QStringLiteral("pnlParada"))) {
        // A stop goes through the order list's stop button and does nothing when no list is open.
        if (TF_PesagemDesossa *lista = F_PesagemDesossa())
            lista->btnPararClick();
    }
}

void registraJanelaEstacao()
{
    // The factory builds the station for the order it is given, owned by the widget that asks.
    setStationWindowFactory([](QWidget *owner, const OrdemEstacao &ordem) -> std::unique_ptr<QDialog> {
        return std::make_unique<TF_PesagemDesossaDetalhe>(ordem, owner);
    });
}

} // namespace mervo
