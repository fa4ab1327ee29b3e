/*
 * Builds the look-up windows, of which only TF_PesquisaGlobal5 has controls and behaviour. Its
 * constructor lays out a button bar, a search panel and a grid bound to the rows of its
 * LookupSearch, then installs itself as the global look-up. Open resets the result, opens the
 * statement, shows or hides the search panel by style and runs the dialog modally. On accept it
 * reads the chosen column from the current row before FechaAoSair closes the rows. tag_ records
 * whether the search panel is offered; it gates Localizar, F3 and Enter in the search box.
 */
#include "ui/common/pesquisa_global.h"

#include "core/exception_guard.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/grid_binding.h"
#include "ui/common/retranslation.h"
#include "ui/common/wait_cursor.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace mervo {

namespace {

// Sets the object name and returns the same pointer, so a control can be created, named and
// assigned in one expression.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Closes the look-up's rows when the call ends, also when it fails.
class FechaAoSair {
public:
    explicit FechaAoSair(LookupSearch &pesquisa) : pesquisa_(pesquisa) {}
    // In Open this object is declared before abre, so the rows close only as Open returns, after
    // the Result assignment has read the chosen row.
    ~FechaAoSair() { pesquisa_.fecha(); }
    FechaAoSair(const FechaAoSair &) = delete;
    FechaAoSair &operator=(const FechaAoSair &) = delete;

private:
    LookupSearch &pesquisa_;
};

} // namespace

LookupWindow::LookupWindow(const char *name, QWidget *parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(name));
    // Qualified call: the derived windows' controls do not exist yet during this constructor, so
    // TF_PesquisaGlobal5 runs its own retranslate at the end of its constructor.
    LookupWindow::retranslate();
    // The lambda calls retranslate virtually, so a language change reaches the derived override
    // and relabels its controls too.
    retranslateOnLanguageChange(this, [this] { retranslate(); });
}

void LookupWindow::retranslate() { setWindowTitle(tr("Pesquisa ")); }

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent) : LookupWindow("F_PesquisaGlobal", parent) {}
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent) : LookupWindow("F_PesquisaGlobal2", parent) {}
TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : LookupWindow("F_PesquisaGlobal5Report", parent) {}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent) : LookupWindow("F_PesquisaGlobal5", parent)
{
    resize(720, 480);
    auto *layout = new QVBoxLayout(this);

    auto *barra = new QHBoxLayout;
    B_OK = named(new QToolButton, "B_OK");
    B_Cancela = named(new QToolButton, "B_Cancela");
    B_Localiza = named(new QToolButton, "B_Localiza");
    barra->addWidget(B_OK);
    barra->addWidget(B_Cancela);
    barra->addWidget(B_Localiza);
    barra->addStretch(1);
    layout->addLayout(barra);

    Panel1 = named(new QFrame, "Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto *painel = new QHBoxLayout(Panel1);
    Word_Search = named(new QLineEdit, "Word_Search");
    ComboBox1 = named(new QComboBox, "ComboBox1");
    ComboBox2 = named(new QComboBox, "ComboBox2");
    RadioMaiuscula = named(new QRadioButton, "RadioMaiuscula");
    RadioMinuscula = named(new QRadioButton, "RadioMinuscula");
    RadioIdentico = named(new QRadioButton, "RadioIdentico");
    RadioMaiuscula->setChecked(true);
    painel->addWidget(Word_Search, 2);
    painel->addWidget(ComboBox1, 1);
    painel->addWidget(ComboBox2);
    painel->addWidget(RadioMaiuscula);
    painel->addWidget(RadioMinuscula);
    painel->addWidget(RadioIdentico);
    layout->addWidget(Panel1);

    DBGrid1 = named(new QTableView, "DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    // The grid shows the look-up's own query; Open, ordena and localiza change what it lists.
    bindGrid(DBGrid1, &pesquisa_.query());
    layout->addWidget(DBGrid1, 1);

    // One empty item per operator text; retranslate fills the texts, so item i stays the operator
    // that B_LocalizaClick builds from index i.
    for (int i = 0; i < textosOperadoresPesquisa().size(); ++i)
        ComboBox2->addItem(QString());
    // Stays disabled until Open offers the search panel and the search box holds text.
    B_Localiza->setEnabled(false);

    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
    connectGuarded(DBGrid1, &QTableView::doubleClicked, this, [this] { B_OKClick(); });
    connectGuarded(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this](int column) { DBGrid1TitleClick(column); });

    // Routes the search box's keys through eventFilter, so Enter there searches instead of
    // reaching keyPressEvent, where Enter accepts.
    Word_Search->installEventFilter(this);
    TF_PesquisaGlobal5::retranslate();
    pesquisaGlobalSlot().replace(this);
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    // Clears the slot only if it still holds this window, so a look-up installed later is not
    // removed.
    if (pesquisaGlobalSlot().installed() == this)
        pesquisaGlobalSlot().replace(nullptr);
}

void TF_PesquisaGlobal5::retranslate()
{
    LookupWindow::retranslate();
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
    const QStringList operadores = textosOperadoresPesquisa();
    for (int i = 0; i < operadores.size(); ++i)
        ComboBox2->setItemText(i, tr(operadores.at(i).toUtf8().constData()));
}

void TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField_, QVariant &Result, const QString &OrderField,
                              pgStyle Style, int DefaultOperator, int DefaultField, const ParametrosPesquisa &parametros)
{
    // Cleared first, so a cancel or an exception leaves Result empty. setResult(0) stops a
    // previous Accepted from misleading the result() check in eventFilter.
    Result = QVariant();
    setResult(0);
    ResultField = ResultField_;
    WordSearch = Style == pgWordSearch;
    FechaAoSair fecha(pesquisa_);
    pesquisa_.abre(SQL, OrderField, parametros);

    Panel1->setVisible(WordSearch);
    B_Localiza->setVisible(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        // The default column is counted among all the statement's columns; ROWID is then left out.
        const QStringList todos = pesquisa_.query().fieldNames();
        // DefaultField is 1-based. With columns A, B, C, DefaultField 2 gives "B", while 0 or 4
        // gives an empty name; findText then returns -1 and qMax selects the first search field.
        const QString padrao = DefaultField >= 1 && DefaultField <= todos.size() ? todos.at(DefaultField - 1) : QString();
        ComboBox1->clear();
        ComboBox1->addItems(pesquisa_.camposPesquisa());
        ComboBox1->setCurrentIndex(qMax(0, ComboBox1->findText(padrao)));
        // DefaultOperator is 1-based too; 0 or a value past the list selects the first operator.
        ComboBox2->setCurrentIndex(DefaultOperator >= 1 && DefaultOperator <= ComboBox2->count() ? DefaultOperator - 1 : 0);
        tag_ = 1;
    } else {
        tag_ = 0;
    }
    // Refreshes the Localizar button for the new tag_ and the emptied search box.
    Word_SearchChange();

    if (execDialog(*this) == QDialog::Accepted)
        Result = pesquisa_.resultado(ResultField);
}

CaixaPesquisa TF_PesquisaGlobal5::caixa() const
{
    if (RadioMinuscula->isChecked())
        return CaixaPesquisa::Minusculas;
    if (RadioIdentico->isChecked())
        return CaixaPesquisa::Identico;
    return CaixaPesquisa::Maiusculas;
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    // F3 and Enter reach here even when the panel is hidden, so tag_ and an open query are both
    // checked.
    if (tag_ != 1 || !pesquisa_.query().Active())
        return;
    const WaitCursor hourglass;
    // qMax turns "no current item" (-1) into the first operator.
    const int linhas = pesquisa_.localiza(ComboBox1->currentText(), OperadorPesquisa(qMax(0, ComboBox2->currentIndex())),
                                          caixa(), Word_Search->text());
    // One row left: it is the operator's choice.
    if (linhas == 1)
        accept();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column)
{
    // A column with no field name is ignored; otherwise the look-up is re-sorted by that field.
    const QString campo = pesquisa_.query().model()->fieldAt(column);
    if (campo.isEmpty())
        return;
    const WaitCursor hourglass;
    pesquisa_.ordena(campo);
}

void TF_PesquisaGlobal5::Word_SearchChange() { B_Localiza->setEnabled(tag_ == 1 && !Word_Search->text().isEmpty()); }

void TF_PesquisaGlobal5::showEvent(QShowEvent *event)
{
    LookupWindow::showEvent(event);
    if (tag_ == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

bool TF_PesquisaGlobal5::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the search box searches and hands the focus to the grid.
    if (watched == Word_Search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // If localiza left exactly one row, accept() has already set the result to Accepted
            // and the focus stays where it is.
            guarded([this] {
                B_LocalizaClick();
                if (result() != QDialog::Accepted)
                    DBGrid1->setFocus();
            }, this);
            // The key is consumed, so it reaches neither the line edit nor the dialog, where Enter
            // would accept.
            return true;
        }
    }
    return LookupWindow::eventFilter(watched, event);
}

void TF_PesquisaGlobal5::keyPressEvent(QKeyEvent *event)
{
    guarded([&] {
        switch (event->key()) {
        case Qt::Key_F3:
            B_LocalizaClick();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            B_OKClick();
            return;
        case Qt::Key_Escape:
            B_CancelaClick();
            return;
        default:
            LookupWindow::keyPressEvent(event);
        }
    }, this);
}

} // namespace mervo
