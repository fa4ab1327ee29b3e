/*
 * Builds the two windows over the graphic packages. The packages window has one tab of checkable
 * packages with select, clear and invert buttons, and one tab of layouts in use. The send window
 * lists files above a read-only log. Each window redraws its tables from its model in mostra
 * whenever the model emits alterada, and forwards check-box edits and button clicks to the model's
 * handlers. "&Arquivos" lets the packages model decide whether to open the send window modally,
 * and with which EnvioArquivosGrf; "&Porta" opens the printer port dialog.
 */
#include "labels/ui/graphic_packages_windows.h"

#include "core/exception_guard.h"
#include "labels/ui/printer_port_windows.h"
#include "ui/common/dialog_runner.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mervo {

namespace {

// Creates a table with zero rows, which mostra fills later. It selects whole rows, allows no
// editing, hides the row header and stretches the last column.
QTableWidget *grade(const char *nome, int colunas, QWidget *pai)
{
    auto *g = new QTableWidget(0, colunas, pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// A cell that can be selected but not edited, because its flags leave out ItemIsEditable.
QTableWidgetItem *texto(const QString &t)
{
    auto *item = new QTableWidgetItem(t);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The check cell of column 0. Any non-zero SELECIONADO counts as checked, so 1 and -1 both give
// Qt::Checked. When the user toggles it, itemChanged fires, and the windows pass that on to the
// model's marca.
QTableWidgetItem *marca(int selecionado)
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(selecionado != 0 ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

// --- "Selecionar Arquivos" -----------------------------------------------------------------------

TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(EnvioArquivosGrf &envio, QWidget *parent)
    : TF_Single_Form5(parent), envio_(envio)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
    btnConfirmar = addToolButton(QStringLiteral("btnConfirmar"), QString());
    auto *layout = new QVBoxLayout(ClientArea);
    // Five columns: check, file name, ID, package and status, labelled in retranslate.
    DBGrid1 = grade("DBGrid1", 5, ClientArea);
    Memo1 = new QPlainTextEdit(ClientArea);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Stretch factors 3 and 1 give the grid three quarters of the spare height and the log one
    // quarter.
    layout->addWidget(DBGrid1, 3);
    layout->addWidget(Memo1, 1);
    resize(720, 480);
    connectGuarded(btnConfirmar, &QToolButton::clicked, this, [this] { envio_.btnConfirmarClick(); });
    // Only column 0 changes reach the model. Grid rows match Q_GrfItem indexes because mostra
    // fills rows in that order.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == 0)
            envio_.marca(item->row(), item->checkState() == Qt::Checked);
    });
    // Each alterada rebuilds the whole grid and log from the model.
    connect(&envio_, &EnvioArquivosGrf::alterada, this, [this] { mostra(); });
    TF_ImpressaoEtiquetaInternaGRF_Enviar::retranslate();
    // The first fill happens here; all later fills come from alterada.
    mostra();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::retranslate()
{
    TF_Single_Form5::retranslate();
    setWindowTitle(tr("Selecionar Arquivos"));
    btnConfirmar->setText(tr("&Enviar"));
    btnConfirmar->setToolTip(tr("Envia .GRF para a Impressora"));
    DBGrid1->setHorizontalHeaderLabels({QString(), tr("Arquivo GRF"), tr("ID"), tr("Pacote"), tr("Status")});
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::mostra()
{
    // Signals stay blocked while items are replaced. Otherwise each new check cell would emit
    // itemChanged and send marca back to the model in the middle of the redraw.
    const QSignalBlocker bloqueio(DBGrid1);
    DBGrid1->setRowCount(int(envio_.Q_GrfItem.size()));
    for (int i = 0; i < envio_.Q_GrfItem.size(); ++i) {
        const ArquivoGrf &a = envio_.Q_GrfItem.at(i);
        DBGrid1->setItem(i, 0, marca(a.SELECIONADO));
        DBGrid1->setItem(i, 1, texto(a.NOME_ARQUIVO));
        DBGrid1->setItem(i, 2, texto(QString::number(a.ID_ARQUIVOS_GRF)));
        DBGrid1->setItem(i, 3, texto(a.DESCRICAO_PACOTE));
        // The status is shown without leading or trailing whitespace.
        DBGrid1->setItem(i, 4, texto(a.STATUS.trimmed()));
    }
    // The model's current row is selected only if it lies among the rows just drawn. With 5 rows,
    // a linhaAtual of 5 selects nothing.
    if (envio_.linhaAtual < DBGrid1->rowCount())
        DBGrid1->selectRow(envio_.linhaAtual);
    // The log shows the model's Memo1 lines joined by newlines, replacing the whole text on each
    // redraw.
    Memo1->setPlainText(envio_.Memo1.join(QLatin1Char('\n')));
}

// --- "Selecionar Pacotes GRF" --------------------------------------------------------------------

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF"));
    // "&Arquivos", "&Porta" and "&Sair" side by side from the left.
    btnConfirmar = addToolButton(QStringLiteral("btnConfirmar"), QString());
    btnPorta = addToolButton(QStringLiteral("btnPorta"), QString());
    // B_Sair is reinserted at position 2, after the two buttons just added. If the toolbar layout
    // is not a box layout, the buttons keep the order in which they were added.
    if (auto *barra = qobject_cast<QBoxLayout *>(ToolBar1->layout())) {
        barra->removeWidget(B_Sair);
        barra->insertWidget(2, B_Sair);
    }

    PageControl1 = new QTabWidget(ClientArea);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tab pages have no parent until addTab hands them to PageControl1.
    auto *pacotes = new QWidget;
    pacotes->setObjectName(QStringLiteral("TabSheet1"));
    DBGrid1 = grade("DBGrid1", 3, pacotes);
    btnSelecionarTodos = new QPushButton(pacotes);
    btnSelecionarTodos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    btnDesmarcarTodos = new QPushButton(pacotes);
    btnDesmarcarTodos->setObjectName(QStringLiteral("btnDesmarcarTodos"));
    btnInverterSelecao = new QPushButton(pacotes);
    btnInverterSelecao->setObjectName(QStringLiteral("btnInverterSelecao"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnSelecionarTodos);
    botoes->addWidget(btnDesmarcarTodos);
    botoes->addWidget(btnInverterSelecao);
    botoes->addStretch();
    auto *colunaPacotes = new QVBoxLayout(pacotes);
    colunaPacotes->addWidget(DBGrid1);
    colunaPacotes->addLayout(botoes);
    auto *layouts = new QWidget;
    layouts->setObjectName(QStringLiteral("TabSheet2"));
    DBGrid2 = grade("DBGrid2", 2, layouts);
    auto *colunaLayouts = new QVBoxLayout(layouts);
    colunaLayouts->addWidget(DBGrid2);
    // Tab 0 holds the packages and tab 1 the layouts; retranslate sets their texts by these
    // indexes.
    PageControl1->addTab(pacotes, QString());
    PageControl1->addTab(layouts, QString());
    auto *layout = new QVBoxLayout(ClientArea);
    layout->addWidget(PageControl1);
    resize(640, 420);

    connectGuarded(btnConfirmar, &QToolButton::clicked, this, [this] { btnConfirmarClick(); });
    connectGuarded(btnPorta, &QToolButton::clicked, this, [this] { btnPortaClick(); });
    connectGuarded(btnSelecionarTodos, &QPushButton::clicked, this, [this] { pacotes_.SelecionarTodos(); });
    connectGuarded(btnDesmarcarTodos, &QPushButton::clicked, this, [this] { pacotes_.DesmarcarTodos(); });
    connectGuarded(btnInverterSelecao, &QPushButton::clicked, this, [this] { pacotes_.InverterSelecao(); });
    // As in the send window, only check-box changes in column 0 go to the model, by row index.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == 0)
            pacotes_.marca(item->row(), item->checkState() == Qt::Checked);
    });
    // The constructor draws nothing itself; the tables fill only when the model emits alterada.
    connect(&pacotes_, &PacotesGrf::alterada, this, [this] { mostra(); });
    TF_ImpressaoEtiquetaInternaGRF::retranslate();
}

void TF_ImpressaoEtiquetaInternaGRF::retranslate()
{
    TF_Single_Form5::retranslate();
    setWindowTitle(tr("Selecionar Pacotes GRF"));
    btnConfirmar->setText(tr("&Arquivos"));
    btnConfirmar->setToolTip(tr("Envia .GRF para a Impressora"));
    btnPorta->setText(tr("&Porta"));
    btnPorta->setToolTip(tr("Porta Impressora"));
    PageControl1->setTabText(0, tr("Pacotes"));
    PageControl1->setTabText(1, tr("Layouts Utilizados"));
    DBGrid1->setHorizontalHeaderLabels({QString(), tr("Código Pacote"), tr("Descrição Pacote")});
    DBGrid2->setHorizontalHeaderLabels({tr("Código"), tr("Descrição")});
    btnSelecionarTodos->setText(tr("Selecionar Todos"));
    btnDesmarcarTodos->setText(tr("Desmarcar Todos"));
    btnInverterSelecao->setText(tr("Inverter Seleção"));
}

void TF_ImpressaoEtiquetaInternaGRF::mostra()
{
    // The "&Arquivos" button follows the model's flag on every redraw.
    btnConfirmar->setEnabled(pacotes_.btnConfirmarHabilitado);
    // Blocked for the same reason as in the send window. DBGrid2 has no check cells and no
    // itemChanged handler, so it is not blocked.
    const QSignalBlocker bloqueio(DBGrid1);
    DBGrid1->setRowCount(int(pacotes_.Q_Grf.size()));
    for (int i = 0; i < pacotes_.Q_Grf.size(); ++i) {
        const PacotesGrf::Pacote &p = pacotes_.Q_Grf.at(i);
        DBGrid1->setItem(i, 0, marca(p.SELECIONADO));
        DBGrid1->setItem(i, 1, texto(QString::number(p.ID_PACOTE_GRF)));
        DBGrid1->setItem(i, 2, texto(p.DESCRICAO));
    }
    DBGrid2->setRowCount(int(pacotes_.Q_Layout.size()));
    for (int i = 0; i < pacotes_.Q_Layout.size(); ++i) {
        DBGrid2->setItem(i, 0, texto(QString::number(pacotes_.Q_Layout.at(i).ID_LAYOUT_EXP)));
        DBGrid2->setItem(i, 1, texto(pacotes_.Q_Layout.at(i).DESCRICAO));
    }
}

// The base form's show runs first, then the model's, and the packages tab is brought to the front.
void TF_ImpressaoEtiquetaInternaGRF::FormShow()
{
    TF_Single_Form5::FormShow();
    pacotes_.FormShow();
    PageControl1->setCurrentIndex(0);
}

// The model's exit handler runs before the base form closes the window.
void TF_ImpressaoEtiquetaInternaGRF::B_SairClick()
{
    pacotes_.btnSairClick();
    TF_Single_Form5::B_SairClick();
}

void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick()
{
    // The send window is built on the stack inside the callback, so it and its reference to envio
    // exist only while execDialog runs.
    pacotes_.btnConfirmarClick([this](EnvioArquivosGrf &envio) {
        TF_ImpressaoEtiquetaInternaGRF_Enviar janela(envio, this);
        execDialog(janela);
    });
}

void TF_ImpressaoEtiquetaInternaGRF::btnPortaClick()
{
    // The port dialog runs modally and is destroyed on return; TF_PortaImpressao saves the port
    // itself on OK.
    TF_PortaImpressao janela(this);
    execDialog(janela);
}

} // namespace mervo
