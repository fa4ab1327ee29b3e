/*
 * Builds the module's base windows on TF_Global_Form5: each constructor adds its tool buttons and
 * menu items, sets their texts and connects them through connectGuarded. TF_DetailGrid5 points
 * MainTable at the caller's query, reads the permission flags and runs itself modally through
 * execDialog. Afterwards it cancels any edit left open. Saving and deleting run inside a
 * Transaction and commit the cached updates only after that scope ends. The read-only opening is
 * applied on show by SalvaObjetos and undone by RestauraObjetos through the SavedObjects list.
 * Sorting by a column title rewrites a query's SQL and reopens it.
 */
#include "ui/common/base_forms.h"
#include "ui/common/dialog_runner.h"

#include "db/data_base.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "db/data_query.h"
#include "core/exception_guard.h"
#include "ui/common/modal_result.h"
#include "ui/common/preview.h"
#include "ui/common/report.h"
#include "db/sort_clause.h"
#include "ui/common/wait_cursor.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <optional>

namespace mervo {

namespace {

// Only push and tool buttons count, so check boxes and radio buttons are never disabled by the
// read-only opening.
bool isWindowButton(QAbstractButton *button)
{
    if (!qobject_cast<QPushButton *>(button) && !qobject_cast<QToolButton *>(button))
        return false;
    QWidget *parent = button->parentWidget();
    // Buttons inside composite controls (line-edit icons, tab scrollers, spin boxes) are parts
    // of those controls, not actions of the window.
    return !(qobject_cast<QLineEdit *>(parent) || qobject_cast<QTabBar *>(parent) || qobject_cast<QAbstractSpinBox *>(parent)
             || qobject_cast<QComboBox *>(parent));
}
} // namespace

// --- TF_Single_Form5 --------------------------------------------------------------------------

QString &UltimaJanelaExibida()
{
    // A function-local static: one value shared by all plain windows, created on first use.
    static QString name;
    return name;
}

int &JanelaSimplesCriada()
{
    static int created = 0;
    return created;
}

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    enterAsTab.leaveMemo = true;
    enterAsTab.leaveRichGrid = true;
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QString());
    Sair1 = addMenuItem(QStringLiteral("Sair1"), QString());
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { B_SairClick(); });
    // Assigned 1 on every creation, never incremented, so it works as a flag, not a count.
    JanelaSimplesCriada() = 1;
    // Called by its qualified name. Inside a constructor only this class's version can run, so
    // each level sets its own texts.
    TF_Single_Form5::retranslate();
}

void TF_Single_Form5::retranslate()
{
    TF_Global_Form5::retranslate();
    B_Sair->setText(tr("&Sair"));
    Sair1->setText(tr("&Sair"));
}

// Clears the shared name whichever window it holds, even if another window was shown after this
// one.
TF_Single_Form5::~TF_Single_Form5() { UltimaJanelaExibida().clear(); }

void TF_Single_Form5::B_SairClick() { close(); }

void TF_Single_Form5::FormShow() { UltimaJanelaExibida() = objectName(); }

// --- TFilter5 --------------------------------------------------------------------------------

TFilter5::TFilter5(QWidget *parent) : TF_Global_Form5(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SpeedButton2 = addToolButton(QStringLiteral("SpeedButton2"), QString());
    SpeedButton1 = addToolButton(QStringLiteral("SpeedButton1"), QString());
    connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this] { B_OkClick(); });
    connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { B_CancelClick(); });
    TFilter5::retranslate();
}

void TFilter5::retranslate()
{
    TF_Global_Form5::retranslate();
    SpeedButton2->setText(tr("&OK"));
    SpeedButton1->setText(tr("&Cancela"));
}

void TFilter5::B_OkClick()
{
    clearActiveControl();
    done(mrOk);
}

void TFilter5::B_CancelClick()
{
    clearActiveControl();
    done(mrCancel);
}

// --- sorting ------------------------------------------------------------------------------------

void CliqueTitulo(DataQuery &query, const QString &field)
{
    WaitCursor hourglass;
    // The server name is resolved before the rewrite. clausulaCliqueTitulo gets the current
    // statement and that name, and its result replaces SQL before Open runs it.
    query.SQL = clausulaCliqueTitulo(query.SQL, nomeColunaNoServidor(query, field));
    query.Open();
}

QString nomeColunaNoServidor(const DataQuery &query, const QString &field)
{
    // Field names are looked up without regard to case, but the ordering quotes the name: it
    // must be the column's name as the server reports it (unquoted names come back folded).
    const int index = query.fieldIndex(field);
    if (index >= 0)
        return query.fieldNames().at(index);
    // Not opened yet: a plain name is folded as the server folds an unquoted one.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    // For example, "Cliente_Nome" becomes "cliente_nome". "Valor Total" does not match the pattern
    // and is returned unchanged, since a quoted name keeps its case.
    return plain.match(field).hasMatch() ? field.toLower() : field;
}

void connectTitleClicks(QTableView *grid, DataQuery *query)
{
    grid->horizontalHeader()->setSectionsClickable(true);
    connectGuarded(grid->horizontalHeader(), &QHeaderView::sectionClicked, query, [grid, query](int section) {
        // The model is checked at click time, so a grid whose model is not a DataQueryModel
        // ignores title clicks. The section number becomes a field name through that model.
        if (auto *model = qobject_cast<DataQueryModel *>(grid->model()))
            CliqueTitulo(*query, model->fieldAt(section));
    });
}

// --- TF_Consult_Form5 ------------------------------------------------------------------------

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent)
{
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), QString());
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    TF_Consult_Form5::retranslate();
}

void TF_Consult_Form5::retranslate()
{
    TF_Single_Form5::retranslate();
    B_Localiza->setText(tr("&Localiza"));
}

void TF_Consult_Form5::B_LocalizaClick() { clearActiveControl(); }

// --- TF_DetailGrid5 ----------------------------------------------------------------------------

TF_DetailGrid5::TF_DetailGrid5(QWidget *parent) : TF_Global_Form5(parent)
{
    // Only memos keep Enter here; unlike TF_Single_Form5, grids are not exempted.
    enterAsTab.leaveMemo = true;
    B_Novo = addToolButton(QStringLiteral("B_Novo"), QString());
    B_Grava = addToolButton(QStringLiteral("B_Grava"), QString());
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QString());
    Novo1 = addMenuItem(QStringLiteral("Novo1"), QString());
    Grava1 = addMenuItem(QStringLiteral("Grava1"), QString());
    Sair1 = addMenuItem(QStringLiteral("Sair1"), QString());
    Adiciona1 = addMenuItem(QStringLiteral("Adiciona1"), QString());
    Modifica1 = addMenuItem(QStringLiteral("Modifica1"), QString());
    Exclui1 = addMenuItem(QStringLiteral("Exclui1"), QString());
    TF_DetailGrid5::retranslate();

    connectGuarded(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    connectGuarded(Novo1, &QAction::triggered, this, [this] { B_NovoClick(); });
    connectGuarded(B_Grava, &QToolButton::clicked, this, [this] { B_GravaClick(); });
    connectGuarded(Grava1, &QAction::triggered, this, [this] { B_GravaClick(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { B_SairClick(); });
}

void TF_DetailGrid5::retranslate()
{
    TF_Global_Form5::retranslate();
    B_Novo->setText(tr("&Novo"));
    B_Grava->setText(tr("&Grava"));
    B_Sair->setText(tr("&Sair"));
    Novo1->setText(tr("&Novo"));
    Grava1->setText(tr("&Grava"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

//: IDS_0: asked before deleting the current record
QString TF_DetailGrid5::IDS_0() { return tr("Deseja excluir registro?"); }
//: IDS_1: asked when a record window with unsaved changes closes
QString TF_DetailGrid5::IDS_1() { return tr("Dados alterados. Deseja gravar o registro?"); }

void TF_DetailGrid5::LePermissoes()
{
    SqlQuery query(QStringLiteral("SELECT coalesce(pkg_mervo.get_no_insert(), 0) AS no_insert,\n"
                                  "       coalesce(pkg_mervo.get_no_update(), 0) AS no_update,\n"
                                  "       coalesce(pkg_mervo.get_no_delete(), 0) AS no_delete"),
                   MainTable ? MainTable->connection() : Data_Base());
    query.exec();
    // With no row the three flags keep the values from the previous call, or their false defaults.
    if (!query.next())
        return;
    // Only exactly 1 forbids; 0, null (through coalesce) or any other number allows.
    NO_Insert = query.value(QStringLiteral("no_insert")).toInt() == 1;
    NO_Update = query.value(QStringLiteral("no_update")).toInt() == 1;
    NO_Delete = query.value(QStringLiteral("no_delete")).toInt() == 1;
}

void TF_DetailGrid5::Novo()
{
    if (MainTable)
        MainTable->Append();
}

void TF_DetailGrid5::Altera()
{
    if (MainTable && MainTable->RecNo() >= 0)
        MainTable->Edit();
}

int TF_DetailGrid5::NovoRegistro(DataQuery &query)
{
    // The pointer stays in MainTable after this returns, so the query must outlive later uses of
    // the form.
    MainTable = &query;
    LePermissoes();
    // Undoes a read-only state left by an earlier AlteraRegistro before the new record is added.
    RestauraObjetos();
    Novo();
    const int result = execDialog(*this);
    // A record still being inserted or edited when the window closes without saving, for example
    // through Sair, is cancelled here.
    if (query.editing())
        query.Cancel();
    return result;
}

int TF_DetailGrid5::AlteraRegistro(DataQuery &query)
{
    MainTable = &query;
    LePermissoes();
    // showEvent reads this flag. With NO_Update it runs SalvaObjetos when the window appears,
    // making it read-only.
    SaveObjectsNow = NO_Update;
    Altera();
    const int result = execDialog(*this);
    // Only Edit state is cancelled here, unlike NovoRegistro, which checks editing().
    if (query.State() == RecordState::Edit)
        query.Cancel();
    return result;
}

int TF_DetailGrid5::ConsultaRegistro(DataQuery &query)
{
    MainTable = &query;
    // The four enabled states are captured before disabling. Restore's destructor puts them back
    // on return, and also when execDialog throws.
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    struct Restore {
        TF_DetailGrid5 *form;
        bool grava, novo, grava1, novo1;
        ~Restore()
        {
            form->B_Grava->setEnabled(grava);
            form->B_Novo->setEnabled(novo);
            form->Grava1->setEnabled(grava1);
            form->Novo1->setEnabled(novo1);
        }
    } restore{this, grava, novo, grava1, novo1};
    return execDialog(*this);
}

bool TF_DetailGrid5::ExcluiRegistro(DataQuery &query, bool Pergunta, DialogButton Retorno)
{
    // With Pergunta false no box is shown and Retorno decides; the default Yes deletes at once.
    const DialogButton answer =
        Pergunta ? presenter().messageBox(BoxKind::Question, tr("Confirmação"), IDS_0(),
                                          {DialogButton::Yes, DialogButton::No})
                 : Retorno;
    if (answer != DialogButton::Yes)
        return false;
    {
        // Inside a caller's transaction this is a savepoint: the caller commits.
        Transaction transaction(query.connection());
        // Order: delete, apply, OnCommit, commit. On any exception the transaction rolls back,
        // CancelUpdates discards the cached delete, and the error is rethrown.
        try {
            query.Delete();
            query.ApplyUpdates();
            OnCommit(1);
            transaction.commit();
        } catch (...) {
            transaction.rollback();
            query.CancelUpdates();
            throw;
        }
    }
    // Runs only after the transaction scope has ended without an exception, so the cache is
    // committed only once the server work is committed.
    query.CommitUpdates();
    return true;
}

void TF_DetailGrid5::Grava(DataQuery &query)
{
    {
        // Inside a caller's transaction this is a savepoint: the caller commits.
        Transaction transaction(query.connection());
        try {
            query.Post();
            query.ApplyUpdates();
            OnCommit(0);
            transaction.commit();
        } catch (...) {
            transaction.rollback();
            // After a failed save the record is put back into edit, so the user can correct it and
            // save again. This happens only when a current record exists (RecNo at least 0).
            if (!query.editing() && query.RecNo() >= 0)
                query.Edit();
            throw;
        }
    }
    query.CommitUpdates();
}

void TF_DetailGrid5::Cancela(DataQuery &query) { query.CancelUpdates(); }

void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    if (MainTable) {
        // The current record is saved before a new one starts. If Grava throws, Novo is not
        // reached.
        Grava(*MainTable);
        Novo();
    }
    // While the read-only state is held, FormShow is not run again.
    if (!showHandlerHeld)
        FormShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    if (MainTable)
        Grava(*MainTable);
    ButtonResult = mrOk;
    done(mrOk);
}

void TF_DetailGrid5::B_SairClick() { close(); }

void TF_DetailGrid5::FormClose(CloseAction &action)
{
    TF_Global_Form5::FormClose(action);
    // A read-only window, or one without a main query, never asks.
    if (!MainTable || NO_Update)
        return;
    if (MainTable->editing())
        ExecutaOnExit();
    const RecordBuffer buffer = MainTable->recordBuffer();
    // Asks only for a query with cached updates that has pending changes or a modified buffer. A
    // query without CachedUpdates closes without asking.
    if (!MainTable->CachedUpdates || !(MainTable->UpdatesPending() || RegistroModificado(&buffer)))
        return;
    const DialogButton answer =
        presenter().messageBox(BoxKind::Question, tr("Confirmação"), IDS_1(),
                               {DialogButton::Yes, DialogButton::No, DialogButton::Cancel});
    if (answer == DialogButton::Yes)
        Grava(*MainTable);
    else if (answer == DialogButton::No)
        Cancela(*MainTable);
    else
        action = CloseAction::None;
}

void TF_DetailGrid5::SalvaObjetos()
{
    // Prevents a second entry for an object already saved, whose recorded state would then be the
    // disabled one.
    auto saved = [this](QObject *object) {
        return std::any_of(SavedObjects.begin(), SavedObjects.end(), [object](const TSavedObject &s) { return s.SavedObject == object; });
    };
    showHandlerHeld = true;
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        // Controls whose window is another window are skipped, and B_Sair stays enabled so the
        // window can still be closed.
        if (button == B_Sair || button->window() != this || !isWindowButton(button) || saved(button))
            continue;
        // The previous enabled state is recorded, so RestauraObjetos puts back a button that was
        // already disabled as disabled.
        SavedObjects.append({button, QString::fromLatin1(button->metaObject()->className()), button->isEnabled(), false, 0});
        button->setEnabled(false);
    }
    for (QAction *action : actions()) {
        if (action == Sair1 || saved(action))
            continue;
        SavedObjects.append({action, QString::fromLatin1(action->metaObject()->className()), action->isEnabled(), false, 0});
        action->setEnabled(false);
    }
    // Grids stay enabled for scrolling and selection; only their edit triggers are cleared and
    // saved for restoring.
    for (QAbstractItemView *grid : findChildren<QAbstractItemView *>()) {
        if (grid->window() != this || saved(grid))
            continue;
        SavedObjects.append({grid, QString::fromLatin1(grid->metaObject()->className()), grid->isEnabled(),
                             grid->editTriggers() == QAbstractItemView::NoEditTriggers, int(grid->editTriggers())});
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // Cleared so that later shows do not repeat the saving.
    SaveObjectsNow = false;
}

void TF_DetailGrid5::RestauraObjetos()
{
    for (const TSavedObject &saved : std::as_const(SavedObjects)) {
        // The QPointer is null when the object has been destroyed since it was saved, so it is
        // skipped.
        if (!saved.SavedObject)
            continue;
        // Grids are tested before QWidget because a grid is also a widget; otherwise it would be
        // enabled instead of getting its edit triggers back.
        if (auto *grid = qobject_cast<QAbstractItemView *>(saved.SavedObject.data()))
            grid->setEditTriggers(QAbstractItemView::EditTriggers(saved.EditTriggers));
        else if (auto *action = qobject_cast<QAction *>(saved.SavedObject.data()))
            action->setEnabled(saved.Enabled);
        else if (auto *widget = qobject_cast<QWidget *>(saved.SavedObject.data()))
            widget->setEnabled(saved.Enabled);
    }
    // The list is emptied and the hold released, so the next SalvaObjetos starts fresh.
    SavedObjects.clear();
    showHandlerHeld = false;
}

void TF_DetailGrid5::showEvent(QShowEvent *event)
{
    TF_Global_Form5::showEvent(event);
    if (FirstTabField && FirstTabField->isEnabled())
        FirstTabField->setFocus();
    // Run through guarded with this window, and after the focus is set.
    if (SaveObjectsNow)
        guarded([this] { SalvaObjetos(); }, this);
}

// --- TF_Print_Form5 ----------------------------------------------------------------------------

TF_Print_Form5::TF_Print_Form5(QWidget *parent) : TF_Global_Form5(parent), Impressora(QPrinter::HighResolution)
{
    B_Visualiza = addToolButton(QStringLiteral("B_Visualiza"), QString());
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), QString());
    B_Configura = addToolButton(QStringLiteral("B_Configura"), QString());
    B_Sair = addToolButton(QStringLiteral("B_Sair"), QString());
    TF_Print_Form5::retranslate();
    connectGuarded(B_Visualiza, &QToolButton::clicked, this, [this] { cliqueGuardado(&TF_Print_Form5::B_VisualizaClick); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { cliqueGuardado(&TF_Print_Form5::B_ImprimeClick); });
    connectGuarded(B_Configura, &QToolButton::clicked, this, [this] { B_ConfiguraClick(); });
    // Closing is connected directly, outside the click guard.
    connect(B_Sair, &QToolButton::clicked, this, &QWidget::close);
}

void TF_Print_Form5::retranslate()
{
    TF_Global_Form5::retranslate();
    B_Visualiza->setText(tr("&Visualiza"));
    B_Imprime->setText(tr("&Imprime"));
    B_Configura->setText(tr("&Configura"));
    B_Sair->setText(tr("&Sair"));
}

void TF_Print_Form5::cliqueGuardado(void (TF_Print_Form5::*handler)())
{
    // Runs even when the click is then ignored.
    clearActiveControl();
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    struct Release {
        bool &flag;
        // Resets the flag when the handler returns or throws, so a failure does not block later
        // clicks.
        ~Release() { flag = false; }
    } release{BotaoClicado};
    (this->*handler)();
}

void TF_Print_Form5::B_ConfiguraClick()
{
    QPrintDialog dialog(&Impressora, this);
    execDialog(dialog);
}

void TF_Print_Form5::Preview(Report &report)
{
    // The preview lives on the stack and is destroyed when Executa returns.
    TF_Preview preview(this);
    preview.Executa(report);
}

void TF_Print_Form5::Imprime(Report &report) { printReport(report, Impressora); }

} // namespace mervo
