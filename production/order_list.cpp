/*
 * Builds and runs the production-entry order list window: a tool bar, a header with the production
 * line, day, process and situation filters, a grid of orders, the order's note and a colour
 * legend. FormShow fills the line combo, picks the default line, sets the day and refreshes. Every
 * refresh is a click on B_Localiza, after which B_LocalizaClick reopens the parameters, the order
 * query and the scale parameters and rebuilds the grid through montaGrade. The grid and the order
 * query share a current record: a grid selection moves the query's row, and selecionaOrdem moves
 * the grid to a query row. Details opens the station built by the installed factory from the
 * current order's values, then refreshes the list and returns to the same order.
 */
#include "production/order_list.h"
#include "ui/common/dialog_runner.h"

#include "db/database_routines.h"
#include "core/workstation.h"
#include "production/order_list_statements.h"
#include "production/release_login.h"
#include "production/stop_control.h"
#include "core/exception_guard.h"
#include "core/presenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

namespace mervo {

namespace {

// A function-local static, so the reference exists before its first use; the QPointer turns null
// when the window is destroyed.
QPointer<TF_PesagemDesossa> &orderListReference()
{
    static QPointer<TF_PesagemDesossa> reference;
    return reference;
}

// The factory slots can be replaced at run time, so each use reads the value currently installed.
StationWindowFactory &stationFactory() { return stationWindowFactorySlot().installed(); }
ReportWindowFactory &reportFactory() { return reportWindowFactorySlot().installed(); }

constexpr const char *kContext = "mervo::TF_PesagemDesossa";

// A text of the window kept in a table: its source and, where the same Portuguese word means
// something else elsewhere in the window, what it means here.
struct SourceText {
    const char *source;
    const char *disambiguation;
};

// An empty source, as for the group column and SITUACAO, gives an empty string without a
// translation lookup.
QString translated(const SourceText &text)
{
    return *text.source ? QCoreApplication::translate(kContext, text.source, text.disambiguation) : QString();
}

// quantity marks the columns shown as right-aligned whole numbers.
struct GridColumnDef {
    const char *field;
    SourceText title; // empty: no title
    bool quantity;
};

// The grid's columns in order. The first holds the planning-table groups (shown only while the
// grid is grouped); SITUACAO and DESC_QUEBRA are always hidden.
const GridColumnDef kColumns[] = {
    {"", {"", ""}, false},
    {"ID_TABELA_PCP", QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "O. P.", "production order number"), false},
    {"DESCRICAO_TABELA_PCP", QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Descrição OP", ""), false},
    {"DESCRICAO_LOCAL", QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Procedência", ""), false},
    {"CODIGO_PRODUTO", QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Produto", ""), false},
    {"DESCRICAO_PRODUTO", QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Descrição", ""), false},
    {"QUANTIDADE", QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Programada", "planned quantity column"), true},
    {"PESADAS", QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Realizada", "weighed quantity column"), true},
    {"CODIGO_UNIDADE_MEDIDA", QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Und.", "unit of measure"), false},
    {"PLACA", QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Placa", "vehicle licence plate"), false},
    {"SITUACAO_TABELA_PCP", QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Situação", ""), false},
    {"SITUACAO_OP", QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Situação", ""), false},
    {"DATA_ABATE", QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Data Abate", ""), false},
    {"SITUACAO", {"", ""}, false},
    {"DESC_QUEBRA", QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "O. P.", "production order number"), false},
};

// Situations of a planning table as the statements name them (these words stay Portuguese in
// the data; only what the grid shows is translated).
const SourceText kProgramada = QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Programada", "situation of a production order");
const SourceText kIniciada = QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Iniciada", "situation of a production order");
const SourceText kAtiva = QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Ativa", "situation of a production order");
const SourceText kDesativada = QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Desativada", "situation of a production order");
const SourceText kConcluida = QT_TRANSLATE_NOOP3("mervo::TF_PesagemDesossa", "Concluída", "situation of a production order");
// situacaoText compares the untranslated source words in this list against the data.
const SourceText *const kSituacoes[] = {&kProgramada, &kIniciada, &kAtiva, &kDesativada, &kConcluida};
// 15 columns, counted from the table, so a new entry in kColumns also widens the grid.
constexpr int kColumnCount = int(sizeof(kColumns) / sizeof(kColumns[0]));
// Role on a row's first cell that holds its record index in Q_PesagemDesossa; group rows do not
// carry it.
constexpr int kRecordRole = Qt::UserRole + 1;

const QColor kFocusedBackground(10, 36, 106); // colour value 6956042
// Legend and row colours: closed orders grey, pending ones black, started ones dark green.
const QColor kClosedColor(Qt::gray);
const QColor kPendingColor(Qt::black);
const QColor kStartedColor(Qt::darkGreen);

// "##,###,##0": whole units with thousands separators.
QString quantityText(const QVariant &value)
{
    // Rounded to whole units and then formatted with Brazilian separators; e.g. 1234567.6 becomes
    // "1.234.568".
    if (value.isNull())
        return QString();
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale.toString(static_cast<qlonglong>(std::llround(value.toDouble())));
}

// A situation as the grid shows it; a word the window does not know is shown as it comes.
QString situacaoText(const QString &situacao)
{
    for (const SourceText *known : kSituacoes) {
        if (situacao == QString::fromUtf8(known->source))
            return translated(*known);
    }
    return situacao;
}

QString cellText(const GridColumnDef &column, const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (column.quantity)
        return quantityText(value);
    // Only the two visible situation columns are translated; the hidden SITUACAO keeps its code.
    if (qstrcmp(column.field, "SITUACAO_TABELA_PCP") == 0 || qstrcmp(column.field, "SITUACAO_OP") == 0)
        return situacaoText(value.toString());
    // Dates and date-times both show only the day.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString();
}

void errorBox(const QString &text)
{
    presenter().messageBox(BoxKind::Error, QCoreApplication::translate(kContext, "Erro"), text, {DialogButton::Ok});
}

// Tool buttons take no focus, so clicking one does not move the keyboard focus.
QToolButton *toolButton(QWidget *parent, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// Null when no list window exists or it has been destroyed.
TF_PesagemDesossa *F_PesagemDesossa() { return orderListReference().data(); }
void setF_PesagemDesossa(TF_PesagemDesossa *window) { orderListReference() = window; }
Replaceable<StationWindowFactory> &stationWindowFactorySlot()
{
    static Replaceable<StationWindowFactory> slot;
    return slot;
}

Replaceable<ReportWindowFactory> &reportWindowFactorySlot()
{
    static Replaceable<ReportWindowFactory> slot;
    return slot;
}

void setStationWindowFactory(StationWindowFactory factory) { stationWindowFactorySlot().replace(std::move(factory)); }
void setReportWindowFactory(ReportWindowFactory factory) { reportWindowFactorySlot().replace(std::move(factory)); }

TF_PesagemDesossa::TF_PesagemDesossa(QWidget *parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    resize(1024, 640);

    // --- tool bar: pnlIniciar, pnlParar, separator, B_Sair, separator, B_Localiza, b_imprime --
    pnlIniciar = new QFrame(ToolBar1);
    pnlIniciar->setObjectName(QStringLiteral("pnlIniciar"));
    auto *iniciarLayout = new QHBoxLayout(pnlIniciar);
    iniciarLayout->setContentsMargins(0, 0, 0, 0);
    // btnIniciar and b_detalhe both sit in pnlIniciar, and both open the station through
    // b_detalheClick.
    btnIniciar = toolButton(pnlIniciar, QStringLiteral("btnIniciar"));
    b_detalhe = toolButton(pnlIniciar, QStringLiteral("b_detalhe"));
    iniciarLayout->addWidget(btnIniciar);
    iniciarLayout->addWidget(b_detalhe);
    pnlParar = new QFrame(ToolBar1);
    pnlParar->setObjectName(QStringLiteral("pnlParar"));
    auto *pararLayout = new QHBoxLayout(pnlParar);
    pararLayout->setContentsMargins(0, 0, 0, 0);
    btnParar = toolButton(pnlParar, QStringLiteral("btnParar"));
    pararLayout->addWidget(btnParar);
    // The stop panel stays hidden until FormShow finds stop control enabled; usandoControleParadas
    // reads this visibility.
    pnlParar->hide();
    // B_Localiza stays hidden but still drives every refresh through atualizaLista.
    B_Localiza->hide();
    b_imprime = toolButton(ToolBar1, QStringLiteral("b_imprime"));
    // Printing is enabled per row in Q_PesagemDesossaAfterScroll.
    b_imprime->setEnabled(false);
    B_Encerra = toolButton(ToolBar1, QStringLiteral("B_Encerra"));
    B_EncerrarOP = toolButton(ToolBar1, QStringLiteral("B_EncerrarOP"));
    B_EncerrarOP->hide();
    auto separator = [this]() -> QWidget * {
        auto *line = new QFrame(ToolBar1);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    };
    auto *toolbar = static_cast<QHBoxLayout *>(ToolBar1->layout());
    while (QLayoutItem *item = toolbar->takeAt(0))
        delete item; // the widgets stay; they are laid out again below
    // The new order puts the start panel first; B_Sair and B_Localiza come from the base form.
    const QList<QWidget *> toolbarOrder{pnlIniciar, pnlParar, separator(), B_Sair, separator(), B_Localiza,
                                        b_imprime, B_Encerra, B_EncerrarOP};
    for (QWidget *widget : toolbarOrder)
        toolbar->addWidget(widget);
    toolbar->addStretch();

    // --- header ---------------------------------------------------------------------------
    pnlCabecalho = new QFrame(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    pnlCabecalho->setFixedHeight(52);
    auto *header = new QVBoxLayout(pnlCabecalho);
    header->setContentsMargins(4, 2, 4, 2);
    auto *row1 = new QHBoxLayout;
    lblLinha = new QLabel(pnlCabecalho);
    lblLinha->setObjectName(QStringLiteral("lblLinha"));
    DBLookupComboBox2 = new QComboBox(pnlCabecalho);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setMinimumWidth(260);
    lblLinha->setBuddy(DBLookupComboBox2);
    AdrockDateTimeEdit1 = new QDateEdit(pnlCabecalho);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    AdrockDateTimeEdit1->setCalendarPopup(true);
    AdrockDateTimeEdit1->setKeyboardTracking(false);
    // A placeholder day; FormShow sets today's date under fillingControls_, so no refresh runs for
    // this value.
    AdrockDateTimeEdit1->setDate(QDate(2000, 1, 1));
    lblTerminal = new QLabel(pnlCabecalho);
    lblTerminal->setObjectName(QStringLiteral("lblTerminal"));
    txtTerminal = new QLabel(pnlCabecalho);
    txtTerminal->setObjectName(QStringLiteral("txtTerminal"));
    lblTerminal->hide();
    txtTerminal->hide();
    row1->addWidget(lblLinha);
    row1->addWidget(DBLookupComboBox2);
    row1->addWidget(AdrockDateTimeEdit1);
    row1->addWidget(lblTerminal);
    row1->addWidget(txtTerminal);
    row1->addStretch();
    auto *row2 = new QHBoxLayout;
    lblProcesso = new QLabel(pnlCabecalho);
    lblProcesso->setObjectName(QStringLiteral("lblProcesso"));
    cmbProcessos = new QComboBox(pnlCabecalho);
    cmbProcessos->setObjectName(QStringLiteral("cmbProcessos"));
    cmbProcessos->setMinimumWidth(200);
    lblProcesso->setBuddy(cmbProcessos);
    lblProcesso->hide();
    cmbProcessos->hide();
    pnlFiltraSituacao = new QFrame(pnlCabecalho);
    pnlFiltraSituacao->setObjectName(QStringLiteral("pnlFiltraSituacao"));
    auto *filterLayout = new QHBoxLayout(pnlFiltraSituacao);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    chkProgramada = new QCheckBox(pnlFiltraSituacao);
    chkProgramada->setObjectName(QStringLiteral("chkProgramada"));
    chkIniciado = new QCheckBox(pnlFiltraSituacao);
    chkIniciado->setObjectName(QStringLiteral("chkIniciado"));
    // The Active and Deactivated boxes start checked and Programmed starts unchecked. They filter
    // only while pnlFiltraSituacao is shown.
    chkIniciado->setChecked(true);
    chkEncerrada = new QCheckBox(pnlFiltraSituacao);
    chkEncerrada->setObjectName(QStringLiteral("chkEncerrada"));
    chkEncerrada->setChecked(true);
    filterLayout->addWidget(chkProgramada);
    filterLayout->addWidget(chkIniciado);
    filterLayout->addWidget(chkEncerrada);
    pnlFiltraSituacao->hide();
    row2->addWidget(lblProcesso);
    row2->addWidget(cmbProcessos);
    row2->addWidget(pnlFiltraSituacao);
    row2->addStretch();
    header->addLayout(row1);
    header->addLayout(row2);

    // --- grid, memo, legend ---------------------------------------------------------------
    cxGrid1 = new QTreeView(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    gridModel = new QStandardItemModel(0, kColumnCount, this);
    cxGrid1->setModel(gridModel);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Root decoration is switched on in montaGrade only while the grid is grouped.
    cxGrid1->setRootIsDecorated(false);
    cxGrid1->setUniformRowHeights(true);
    cxGrid1->setAllColumnsShowFocus(true);
    QPalette gridPalette = cxGrid1->palette();
    gridPalette.setColor(QPalette::Highlight, kFocusedBackground);
    gridPalette.setColor(QPalette::HighlightedText, Qt::white);
    gridPalette.setColor(QPalette::Inactive, QPalette::Highlight, kFocusedBackground);
    gridPalette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    cxGrid1->setPalette(gridPalette);
    // Double clicks on the grid's viewport reach eventFilter below.
    cxGrid1->viewport()->installEventFilter(this);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(70);
    auto *legend = new QHBoxLayout;
    lblLegendaProgramado = new QLabel(this);
    lblLegendaProgramado->setObjectName(QStringLiteral("lblLegendaProgramado"));
    lblLegendaIniciada = new QLabel(this);
    lblLegendaIniciada->setObjectName(QStringLiteral("lblLegendaIniciada"));
    lblLegendaEncerrada = new QLabel(this);
    lblLegendaEncerrada->setObjectName(QStringLiteral("lblLegendaEncerrada"));
    auto paint = [](QLabel *label, const QColor &color) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, color);
        label->setPalette(pal);
    };
    paint(lblLegendaProgramado, kPendingColor);
    paint(lblLegendaIniciada, kStartedColor);
    paint(lblLegendaEncerrada, kClosedColor);
    legend->addWidget(lblLegendaProgramado);
    legend->addWidget(lblLegendaIniciada);
    legend->addWidget(lblLegendaEncerrada);
    legend->addStretch();

    cxGrid1->header()->setMinimumSectionSize(24);
    auto *layout = new QVBoxLayout(ClientArea);
    layout->addWidget(pnlCabecalho);
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(DBMemo1);
    layout->addLayout(legend);
    // SITUACAO and DESC_QUEBRA are recorded as hidden from the start, so montaGrade hides them
    // again after every model reset.
    hiddenColumns_ = {gridColumn(QStringLiteral("SITUACAO")), gridColumn(QStringLiteral("DESC_QUEBRA"))};

    // --- events ---------------------------------------------------------------------------
    // The day's exit check refuses silently after its error box (the refresh stops with it).
    setOnExit(AdrockDateTimeEdit1, [this] {
        if (!AdrockDateTimeEdit1Exit())
            Abort();
    });
    connectGuarded(btnIniciar, &QToolButton::clicked, this, &TF_PesagemDesossa::b_detalheClick);
    connectGuarded(b_detalhe, &QToolButton::clicked, this, &TF_PesagemDesossa::b_detalheClick);
    connectGuarded(btnParar, &QToolButton::clicked, this, &TF_PesagemDesossa::btnPararClick);
    connectGuarded(b_imprime, &QToolButton::clicked, this, &TF_PesagemDesossa::b_imprimeClick);
    connectGuarded(B_Encerra, &QToolButton::clicked, this, &TF_PesagemDesossa::B_EncerraClick);
    connectGuarded(B_EncerrarOP, &QToolButton::clicked, this, &TF_PesagemDesossa::B_EncerrarOPClick);
    // Choosing a line, a process or a situation box, or changing the day, refreshes the list.
    connectGuarded(DBLookupComboBox2, &QComboBox::activated, this, [this](int index) {
        // fillingControls_ is set while the code itself fills or moves the controls, so only the
        // operator's choices refresh the list.
        if (fillingControls_)
            return;
        selecionaLinha(DBLookupComboBox2->itemData(index));
        atualizaLista();
    });
    connectGuarded(cmbProcessos, &QComboBox::activated, this, [this] {
        if (!fillingControls_)
            atualizaLista();
    });
    connectGuarded(AdrockDateTimeEdit1, &QDateEdit::dateChanged, this, [this] {
        if (!fillingControls_)
            atualizaLista();
    });
    // Box clicks refresh without checking fillingControls_; setting the checked state in code does
    // not emit clicked.
    for (QCheckBox *box : {chkProgramada, chkIniciado, chkEncerrada})
        connectGuarded(box, &QCheckBox::clicked, this, [this] { atualizaLista(); });
    connectGuarded(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &current) {
                       // The record index sits on column 0. A group row has none, so its first
                       // child's record is used: choosing a group header selects the first order
                       // of that group.
                       const QModelIndex first = current.sibling(current.row(), 0);
                       int record = first.data(kRecordRole).isValid() ? first.data(kRecordRole).toInt() : -1;
                       if (record < 0 && gridModel->itemFromIndex(first) && gridModel->itemFromIndex(first)->hasChildren())
                           record = gridModel->itemFromIndex(first)->child(0)->data(kRecordRole).toInt();
                       // The query moves only when the record actually changes, so repeated
                       // notifications for the same row do not rerun the after-scroll work.
                       if (record >= 0 && record < Q_PesagemDesossa.RecordCount()
                           && record != Q_PesagemDesossa.RecNo()) {
                           Q_PesagemDesossa.setRecNo(record);
                           Q_PesagemDesossaAfterScroll();
                       }
                   });

    // FormCreate: the stop control belongs to this window.
    ControleParada = new TF_ControleParadaProducao(this);
    // The window registers itself as the global order list, which F_PesagemDesossa() then returns.
    setF_PesagemDesossa(this);
    // Fills every text and builds the still-empty grid.
    TF_PesagemDesossa::retranslate();
}

void TF_PesagemDesossa::retranslate()
{
    TF_Consult_Form5::retranslate();
    setWindowTitle(tr("Entrada Produção"));
    btnIniciar->setText(tr("I&niciar"));
    b_detalhe->setText(tr("Detalhes"));
    btnParar->setText(tr("&Parar"));
    b_imprime->setText(tr("&Imprime"));
    B_Encerra->setText(tr("Encerrar Ordem"));
    B_EncerrarOP->setText(tr("Finalizar"));
    lblLinha->setText(tr("Linha"));
    lblTerminal->setText(tr("Terminal"));
    lblProcesso->setText(tr("Processo"));
    chkProgramada->setText(translated(kProgramada));
    chkIniciado->setText(translated(kAtiva));
    chkEncerrada->setText(translated(kDesativada));
    // Without yield control the orders not yet closed are pending rather than programmed.
    const bool pendente = !v_utiliza_rendimento.isNull() && v_utiliza_rendimento.toInt() != 1;
    lblLegendaProgramado->setText(pendente ? tr("Pendente") : tr("Programado"));
    lblLegendaIniciada->setText(tr("Iniciada", "legend: started orders"));
    lblLegendaEncerrada->setText(tr("Encerrada", "legend: closed orders"));
    // Rebuilding the grid retranslates its titles, group captions and situation cells, which the
    // model holds as plain text.
    montaGrade(); // titles, groups and situations
}

TF_PesagemDesossa::~TF_PesagemDesossa() = default;

QDate TF_PesagemDesossa::dataDesossa() const { return AdrockDateTimeEdit1->date(); }

qint64 TF_PesagemDesossa::processoSelecionado() const
{
    // 0 stands for every process; the combo is hidden when the line has no production stages.
    if (cmbProcessos->isHidden() || cmbProcessos->currentIndex() < 0)
        return 0;
    return cmbProcessos->currentData().toLongLong();
}

bool TF_PesagemDesossa::usandoControleParadas() const { return !pnlParar->isHidden(); }

int TF_PesagemDesossa::gridColumn(const QString &field) const
{
    // The loop starts at 1, so the unnamed group column can never be looked up by field; the match
    // ignores case.
    for (int i = 1; i < kColumnCount; ++i)
        if (field.compare(QLatin1String(kColumns[i].field), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TF_PesagemDesossa::setGridColumnHidden(const QString &field, bool hidden)
{
    const int column = gridColumn(field);
    if (column < 0)
        return;
    if (hidden)
        hiddenColumns_.insert(column);
    else
        hiddenColumns_.remove(column);
    // hiddenColumns_ keeps the choice across montaGrade's model resets.
    cxGrid1->setColumnHidden(column, hidden);
}

bool TF_PesagemDesossa::gridColumnVisible(const QString &field) const
{
    const int column = gridColumn(field);
    return column >= 0 && !cxGrid1->isColumnHidden(column);
}

bool TF_PesagemDesossa::eventFilter(QObject *watched, QEvent *event)
{
    // The double click is consumed here, so the view does not act on it as well; the open
    // procedure runs through guarded.
    if (cxGrid1 && watched == cxGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // Also on an empty grid: the open procedure refuses what is not a started order.
        guarded([this] { b_detalheClick(); }, this);
        return true;
    }
    return TF_Consult_Form5::eventFilter(watched, event);
}

// Every refresh is a click on the hidden Localiza button.
void TF_PesagemDesossa::atualizaLista() { B_Localiza->click(); }

// Returns false without touching the controls when the line is not found in Q_Linha. Otherwise it
// moves the combo to the line's row, which works because the combo is filled in Q_Linha's row
// order, and then rebuilds the process controls.
bool TF_PesagemDesossa::selecionaLinha(const QVariant &idLinhaProducao)
{
    if (!Q_Linha.Locate(QStringLiteral("ID_LINHA_PRODUCAO"), idLinhaProducao))
        return false;
    fillingControls_ = true;
    DBLookupComboBox2->setCurrentIndex(Q_Linha.RecNo());
    fillingControls_ = false;
    Q_LinhaAfterScroll();
    return true;
}

void TF_PesagemDesossa::FormShow()
{
    TF_Consult_Form5::FormShow();
    // The upper-cased terminal name filters both the orders and the scale parameters.
    NomeTerminal = NomeEstacao().toUpper();

    abreLinhas(Q_Linha, BuscaConfiguracao(QStringLiteral("versao_controle_estoque")));
    fillingControls_ = true;
    DBLookupComboBox2->clear();
    // Item i of the combo is row i of Q_Linha, so the combo index and RecNo stay interchangeable.
    for (int i = 0; i < Q_Linha.RecordCount(); ++i)
        DBLookupComboBox2->addItem(Q_Linha.value(i, QStringLiteral("DESCRICAO")).toString(),
                                   Q_Linha.value(i, QStringLiteral("ID_LINHA_PRODUCAO")));
    fillingControls_ = false;

    abreLinhaPadrao(Q_LinhaPadrao, RetornaEmpresa());
    // The default line when the user may work on it; otherwise the first line of the list.
    if (!selecionaLinha(Q_LinhaPadrao.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO"))) && !Q_Linha.IsEmpty()) {
        Q_Linha.setRecNo(0);
        fillingControls_ = true;
        DBLookupComboBox2->setCurrentIndex(0);
        fillingControls_ = false;
        Q_LinhaAfterScroll();
    }

    // The production location is read for the selected line's company. With UsandoLocalProducao
    // set and LocalProducao at -1, both the refresh and opening the station stop at an error box.
    const ProductionLocation location = buscaLocalProducao(Q_Linha.FieldByName(QStringLiteral("CODIGO_EMPRESA")));
    UsandoLocalProducao = location.usandoLocalProducao;
    LocalProducao = location.localProducao;

    fillingControls_ = true;
    AdrockDateTimeEdit1->setDate(QDate::currentDate());
    fillingControls_ = false;
    // This first refresh runs before v_utiliza_rendimento is read below, so
    // Q_PesagemDesossaAfterOpen is called again afterwards to set the columns that depend on it.
    atualizaLista();

    v_utiliza_rendimento = BuscaConfiguracao(QStringLiteral("coalesce(utiliza_rendimento, 0)"));
    const bool rendimento = v_utiliza_rendimento.toInt() == 1;
    B_Encerra->setVisible(!rendimento);
    lblLegendaProgramado->setText(rendimento ? tr("Programado") : tr("Pendente"));
    lblLegendaIniciada->setVisible(rendimento);
    Q_PesagemDesossaAfterOpen();

    // Q_Parametros was opened by the refresh above, for the selected line's company.
    pnlParar->setVisible(Q_Parametros.FieldByName(QStringLiteral("UTILIZA_CONTROLE_PARADAS")).toInt() == 1);
    if (usandoControleParadas()) {
        const QVariant linhaPadrao = Q_LinhaPadrao.IsEmpty() ? Q_Linha.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO"))
                                                             : Q_LinhaPadrao.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO"));
        // The stop control is given the default line, or the selected line when there is no
        // default.
        ControleParada->gerenciarParada(TPrograma::EntradaProducao, linhaPadrao.toDouble());
    }
}

void TF_PesagemDesossa::Q_LinhaAfterScroll()
{
    fillingControls_ = true;
    cmbProcessos->clear();
    // Lines without production stages hide the process combo, so processoSelecionado returns 0,
    // and the header shrinks from 78 to 52 pixels.
    if (Q_Linha.FieldByName(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toInt() != 1) {
        Q_Processo.Close();
        lblProcesso->hide();
        cmbProcessos->hide();
        pnlCabecalho->setFixedHeight(52);
    } else {
        abreProcessos(Q_Processo, Q_Linha.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")));
        for (int i = 0; i < Q_Processo.RecordCount(); ++i)
            cmbProcessos->addItem(Q_Processo.value(i, QStringLiteral("DESCRICAO")).toString(),
                                  Q_Processo.value(i, QStringLiteral("ID_PROCESSO")));
        cmbProcessos->setCurrentIndex(Q_Processo.IsEmpty() ? -1 : 0);
        lblProcesso->show();
        cmbProcessos->show();
        pnlCabecalho->setFixedHeight(78);
    }
    fillingControls_ = false;

    // The unit column shows only for lines whose GERA_MATERIA_PRIMA_PRODUTO is 1.
    setGridColumnHidden(QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                             Q_Linha.FieldByName(QStringLiteral("GERA_MATERIA_PRIMA_PRODUTO")).toInt() != 1);
    // The situation filter appears only for process type "I"; B_LocalizaClick applies it only
    // while it is visible.
    pnlFiltraSituacao->setVisible(Q_Linha.FieldByName(QStringLiteral("TIPO_PROCESSO")).toString() == QLatin1String("I"));

    if (usandoControleParadas())
        ControleParada->atualizaLinhaProducao(Q_Linha.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).toDouble());
}

bool TF_PesagemDesossa::AdrockDateTimeEdit1Exit()
{
    // Compared with the server's date, not the workstation's; today and earlier days pass.
    if (dataDesossa() <= DataHoraServidor().date())
        return true;
    errorBox(tr("Data ordem não pode ser maior que a atual !"));
    AdrockDateTimeEdit1->setFocus();
    return false;
}

void TF_PesagemDesossa::mostraErroLocalProducao()
{
    errorBox(tr("Nenhum \"Local de Produção\" cadastrado para o usuário %1.\n"
                " Informe o Local de Produção nos Parâmetros para continuar !")
                 .arg(RetornaUsuario()));
}

void TF_PesagemDesossa::B_LocalizaClick()
{
    // Leaving the focused control runs its exit check (the day's stops the refresh there).
    TF_Consult_Form5::B_LocalizaClick();
    // The day is checked here as well, because a refresh can start without the day field losing
    // focus; on failure the list is left as it was.
    if (!AdrockDateTimeEdit1Exit())
        return;

    // The old rows are dropped and the grid emptied before anything can fail, so an early return
    // leaves an empty list with Iniciar disabled.
    Q_PesagemDesossa.Close();
    montaGrade();
    btnIniciar->setEnabled(false);
    if (UsandoLocalProducao && LocalProducao == -1) {
        mostraErroLocalProducao();
        return;
    }

    const QVariant empresa = Q_Linha.FieldByName(QStringLiteral("CODIGO_EMPRESA"));
    abreParametros(Q_Parametros, empresa);
    const int controlaTerminal = Q_Parametros.FieldByName(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL")).toInt();
    lblTerminal->setVisible(controlaTerminal != 0);
    txtTerminal->setVisible(controlaTerminal != 0);

    OrderListFilter filter;
    filter.idLinhaProducao = Q_Linha.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO"));
    filter.dataDesossa = dataDesossa();
    filter.idLocalProducao = LocalProducao;
    filter.terminal = NomeTerminal;
    filter.controlaProducaoTerminal = controlaTerminal;
    filter.idProcesso = processoSelecionado();
    if (!pnlFiltraSituacao->isHidden()) {
        filter.filtraSituacao = true;
        // The boxes select the situations by their Portuguese names, whatever the language shown.
        filter.programada = chkProgramada->isChecked() ? QString::fromUtf8(kProgramada.source) : QStringLiteral("X");
        filter.ativa = chkIniciado->isChecked() ? QString::fromUtf8(kAtiva.source) : QStringLiteral("X");
        filter.desativada = chkEncerrada->isChecked() ? QString::fromUtf8(kDesativada.source) : QStringLiteral("X");
    }
    // With no line selected, the query stays closed and the grid empty.
    if (filter.idLinhaProducao.isNull()) {
        Q_PesagemDesossa.Close();
    } else {
        abrePesagemDesossa(Q_PesagemDesossa, filter);
    }
    // Called in both cases, so grouping and column visibility follow the line's process type.
    Q_PesagemDesossaAfterOpen();
    btnIniciar->setEnabled(!Q_PesagemDesossa.IsEmpty());

    abreParametroBalanca(Q_Parametro_Balanca, empresa, NomeTerminal);
    parametro_balanca = !Q_Parametro_Balanca.IsEmpty();
    const QVariant decimais = Q_Parametro_Balanca.FieldByName(QStringLiteral("NUMERO_DECIMAIS"));
    // Two decimals when the terminal has no scale parameters or the field is null.
    numero_decimais = decimais.isNull() ? 2 : decimais.toDouble();
    Q_Parametro_BalancaAfterOpen();

    // The planned quantity shows only when the line asks for it.
    setGridColumnHidden(QStringLiteral("QUANTIDADE"),
                             Q_Linha.FieldByName(QStringLiteral("EXIBIR_QNTD_PROG_ENT_PROD")).toInt() != 1);
}

void TF_PesagemDesossa::Q_PesagemDesossaAfterOpen()
{
    const QString tipo = Q_Linha.FieldByName(QStringLiteral("TIPO_PROCESSO")).toString();
    const bool industrializado = tipo == QLatin1String("I");
    // Lines of type "I" are grouped by DESC_QUEBRA; DATA_ABATE and PLACA show only for type "D".
    grouped_ = industrializado;
    montaGrade();

    setGridColumnHidden(QStringLiteral("DATA_ABATE"), tipo != QLatin1String("D"));
    setGridColumnHidden(QStringLiteral("PLACA"), tipo != QLatin1String("D"));
    setGridColumnHidden(QStringLiteral("ID_TABELA_PCP"), industrializado);
    setGridColumnHidden(QStringLiteral("DESCRICAO_TABELA_PCP"), industrializado);
    setGridColumnHidden(QStringLiteral("SITUACAO_OP"), !industrializado);
    // The planning table's situation shows with yield control (without it the order's own
    // situation, by colour, is what the operator follows).
    setGridColumnHidden(QStringLiteral("SITUACAO_TABELA_PCP"),
                             industrializado || v_utiliza_rendimento.toInt() != 1);
    B_EncerrarOP->setVisible(industrializado);
    // Updates the print button and the note for the current row after the rebuild.
    Q_PesagemDesossaAfterScroll();
}

void TF_PesagemDesossa::montaGrade()
{
    // Rebuilds the whole model from Q_PesagemDesossa; this runs after every open, every
    // retranslate and every change of grouping.
    gridModel->clear();
    gridModel->setColumnCount(kColumnCount);
    QStringList titles;
    for (const GridColumnDef &column : kColumns)
        titles.append(translated(column.title));
    gridModel->setHorizontalHeaderLabels(titles);
    for (int i = 0; i < kColumnCount; ++i) {
        if (kColumns[i].quantity)
            gridModel->horizontalHeaderItem(i)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // A new model forgets the hidden columns: they are kept here.
    for (int column = 0; column < kColumnCount; ++column)
        cxGrid1->setColumnHidden(column, hiddenColumns_.contains(column) || (column == 0 && !grouped_));
    cxGrid1->setRootIsDecorated(grouped_);

    // Each order row carries its record index on its first cell, and all of its cells take
    // rowColor's colour when one is given.
    auto makeRow = [this](int record) {
        QList<QStandardItem *> items;
        const QColor color = rowColor(record);
        for (int c = 0; c < kColumnCount; ++c) {
            auto *item = new QStandardItem(cellText(kColumns[c], Q_PesagemDesossa.value(record, QLatin1String(kColumns[c].field))));
            if (kColumns[c].quantity)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (color.isValid())
                item->setForeground(color);
            items.append(item);
        }
        items.first()->setData(record, kRecordRole);
        return items;
    };

    QStandardItem *group = nullptr;
    QString groupKey;
    for (int record = 0; record < Q_PesagemDesossa.RecordCount(); ++record) {
        if (!grouped_) {
            gridModel->appendRow(makeRow(record));
            continue;
        }
        // Groups follow runs of equal DESC_QUEBRA values: a new group starts whenever the key
        // differs from the previous row's, so the query's order decides the grouping; e.g. keys A,
        // A, B, A give three groups.
        const QString key = Q_PesagemDesossa.value(record, QStringLiteral("DESC_QUEBRA")).toString();
        if (!group || key != groupKey) {
            group = new QStandardItem(tr("O. P.: %1", "production order number").arg(key));
            QFont bold = group->font();
            bold.setBold(true);
            group->setFont(bold);
            QList<QStandardItem *> groupRow{group};
            for (int c = 1; c < kColumnCount; ++c)
                groupRow.append(new QStandardItem);
            gridModel->appendRow(groupRow);
            groupKey = key;
        }
        group->appendRow(makeRow(record));
    }
    if (grouped_) {
        // Group rows span every column, so the caption is not cut to column 0's 28-pixel width.
        for (int r = 0; r < gridModel->rowCount(); ++r)
            cxGrid1->setFirstColumnSpanned(r, QModelIndex(), true);
        cxGrid1->expandAll();
    }
    if (grouped_)
        cxGrid1->setColumnWidth(0, 28); // room for the group's expander
    for (int column = 1; column < kColumnCount; ++column) {
        if (!cxGrid1->isColumnHidden(column)) {
            cxGrid1->resizeColumnToContents(column);
            // Fitted to its contents but capped at 320 pixels.
            cxGrid1->setColumnWidth(column, qMin(cxGrid1->columnWidth(column), 320));
        }
    }
    // Reselects the query's current row, so the grid and the query agree again after the reset.
    if (Q_PesagemDesossa.RecNo() >= 0)
        selecionaOrdem(Q_PesagemDesossa.RecNo());
}

QColor TF_PesagemDesossa::rowColor(int row) const
{
    // SITUACAO "A" is grey, and any code other than "P" is left uncoloured. For "P" the row is
    // black without yield control; with it, a programmed planning table is black, a started one
    // dark green, and any other is uncoloured. An invalid colour means no colouring, which makeRow
    // skips.
    const QString situacao = Q_PesagemDesossa.value(row, QStringLiteral("SITUACAO")).toString();
    const QString tabela = Q_PesagemDesossa.value(row, QStringLiteral("SITUACAO_TABELA_PCP")).toString();
    if (situacao == QLatin1String("A"))
        return kClosedColor;
    if (situacao != QLatin1String("P"))
        return {};
    if (v_utiliza_rendimento.toInt() == 0)
        return kPendingColor;
    if (tabela == QLatin1String("Programada"))
        return kPendingColor;
    if (tabela == QLatin1String("Iniciada"))
        return kStartedColor;
    return {};
}

void TF_PesagemDesossa::selecionaOrdem(int row)
{
    if (row < 0 || row >= Q_PesagemDesossa.RecordCount())
        return;
    Q_PesagemDesossa.setRecNo(row);
    // The grid row that shows the record.
    QModelIndex found;
    // Searches the top-level rows and, in a grouped grid, each group's children, stopping at the
    // first hit. A record that is not shown leaves the selection unchanged but still updates the
    // after-scroll controls.
    for (int r = 0; r < gridModel->rowCount() && !found.isValid(); ++r) {
        QStandardItem *item = gridModel->item(r, 0);
        if (item->data(kRecordRole).isValid() && item->data(kRecordRole).toInt() == row)
            found = item->index();
        for (int c = 0; c < item->rowCount() && !found.isValid(); ++c)
            if (item->child(c)->data(kRecordRole).toInt() == row)
                found = item->child(c)->index();
    }
    if (found.isValid())
        cxGrid1->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Q_PesagemDesossaAfterScroll();
}

void TF_PesagemDesossa::Q_PesagemDesossaAfterScroll()
{
    // Printing needs a closed order ("A") and an installed report factory.
    b_imprime->setEnabled(Q_PesagemDesossa.FieldByName(QStringLiteral("SITUACAO")).toString() == QLatin1String("A")
                          && static_cast<bool>(reportFactory()));
    DBMemo1->setPlainText(Q_PesagemDesossa.FieldByName(QStringLiteral("OBSERVACAO_ORDEM_PRODUCAO")).toString());
}

void TF_PesagemDesossa::Q_Parametro_BalancaAfterOpen()
{
    AliasTerminal = Q_Parametro_Balanca.FieldByName(QStringLiteral("NOME_ALIAS")).toString();
    txtTerminal->setText(AliasTerminal);
}

void TF_PesagemDesossa::b_detalheClick()
{
    // The station is built from the current order's values before the checks run; when a check
    // refuses, it is destroyed without being opened.
    std::unique_ptr<QDialog> station = stationFactory() ? stationFactory()(this, ordemAtual()) : nullptr;
    // Only orders whose planning table reads "Iniciada" are opened.
    if (Q_PesagemDesossa.FieldByName(QStringLiteral("SITUACAO_TABELA_PCP")).toString() != QLatin1String("Iniciada")) {
        warningBox(tr("Aviso"),
                   tr("Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. "));
    } else if (UsandoLocalProducao && LocalProducao == -1) {
        mostraErroLocalProducao();
    } else if (station) {
        execDialog(*station);
    }
    // The station is destroyed before the list is read again.
    station.reset();
    // The list is read again with the station's bookings; the operator stays on the order.
    const QVariant idOrdem = Q_PesagemDesossa.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO"));
    atualizaLista();
    if (!idOrdem.isNull() && Q_PesagemDesossa.Locate(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdem))
        selecionaOrdem(Q_PesagemDesossa.RecNo());
}

OrdemEstacao TF_PesagemDesossa::ordemAtual() const
{
    OrdemEstacao ordem;
    ordem.ordem = Q_PesagemDesossa.recordBuffer().current;
    ordem.linha = Q_Linha.recordBuffer().current;
    ordem.dataDesossa = dataDesossa();
    ordem.processo = processoSelecionado();
    ordem.nomeTerminal = NomeTerminal;
    ordem.aliasTerminal = AliasTerminal;
    ordem.usandoLocalProducao = UsandoLocalProducao;
    ordem.localProducao = LocalProducao;
    ordem.usandoControleParadas = usandoControleParadas();
    return ordem;
}

void TF_PesagemDesossa::B_EncerraClick()
{
    if (Q_PesagemDesossa.RecNo() < 0)
        return; // no order to close
    // The situation is read from the list's row before the login dialog opens.
    const QString situacao = Q_PesagemDesossa.FieldByName(QStringLiteral("SITUACAO")).toString();
    bool conectado = false;
    QString usuarioLiberacao;
    {
        // The login dialog is scoped, so it is destroyed before the closing is written.
        TF_LoginLiberacaoPesagemDesossa login(this);
        execDialog(login);
        conectado = login.Conected;
        usuarioLiberacao = login.usuarioLiberacao;
    }
    // A cancelled or failed login closes nothing.
    if (!conectado)
        return;
    // The row may be older than the order (closed by another terminal, or by an earlier closing:
    // the list is not re-read after one); the server's situation decides.
    if (situacao == QLatin1String("A")
        || !gravaEncerramentoManual(Q_PesagemDesossa.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")), RetornaUsuario(),
                                    usuarioLiberacao, QDateTime::currentDateTime())) {
        // Shown when the row already reads closed or when the server write reports that nothing
        // was closed; the list is not refreshed in either case.
        presenter().messageBox(BoxKind::Information, tr("Informação"),
                               tr("Ordem Já Encerrada ou Finalizada Automaticamente!"), {DialogButton::Ok});
    }
}

void TF_PesagemDesossa::B_EncerrarOPClick()
{
    if (Q_PesagemDesossa.RecNo() < 0)
        return; // no planning table to end
    const QVariant idTabela = Q_PesagemDesossa.FieldByName(QStringLiteral("ID_TABELA_PCP"));
    const QString id = idTabela.toString();
    if (presenter().messageBox(BoxKind::Question, tr("Confirmação"),
                               tr("Deseja desativar a Entrada da Produção da O.P. %1 ? ").arg(id),
                               {DialogButton::Yes, DialogButton::No}) != DialogButton::Yes)
        return;
    const QString situacaoLista = Q_PesagemDesossa.FieldByName(QStringLiteral("SITUACAO_TABELA_PCP")).toString();
    // The server's current situation must equal the list's; otherwise the operator is warned and
    // the list is refreshed without deactivating anything.
    if (situacaoTabelaPcpAtual(idTabela) != situacaoLista) {
        warningBox(tr("Atenção!"),
                   tr("A OP %1 pode ter sido alterada por outro programa e não está com a situação correta! "
                      "Para prosseguir é necessário atualizar a tela.")
                       .arg(id));
        atualizaLista();
        return;
    }
    const QString naoIniciada = tr("Atenção! A O. P. %1 não esta iniciada. Por favor, verifique!").arg(id);
    // E.g. a table listed as "Programada" stops here with the error and no refresh.
    if (situacaoLista != QLatin1String("Iniciada")) {
        errorBox(naoIniciada);
        return;
    }
    // Finished meanwhile (a second "Finalizar", or another terminal): the entry is no longer
    // running, as a refreshed list would have shown.
    if (!desativaEntradaProducao(idTabela))
        errorBox(naoIniciada);
    atualizaLista();
}

void TF_PesagemDesossa::b_imprimeClick()
{
    // Without a report factory, printing does nothing; the button is disabled in that case too.
    if (!reportFactory())
        return;
    std::unique_ptr<QDialog> report = reportFactory()(this);
    if (report)
        execDialog(*report);
}

void TF_PesagemDesossa::btnPararClick()
{
    // Without stop control, nothing happens.
    if (!usandoControleParadas())
        return;
    // The stop is tied to the planning table of the current row.
    ControleParada->setIdTabelaPCP(Q_PesagemDesossa.FieldByName(QStringLiteral("ID_TABELA_PCP")).toDouble());
    ControleParada->ativaParadaProducao();
}

} // namespace mervo
