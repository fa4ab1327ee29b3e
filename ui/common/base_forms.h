#pragma once

#include "ui/common/global_form.h"
#include "core/language.h"
#include "core/presenter.h"

#include <QPointer>
#include <QPrinter>

class QAbstractItemView;
class QTableView;

namespace mervo {

class DataQuery;
class Report;

// --- TF_Single_Form5 ------------------------------------------------------------------------

// Module-wide values of the plain windows: the name of the last one shown (set on show,
// cleared on destroy) and a flag set to 1 when any is created.
QString &UltimaJanelaExibida();
int &JanelaSimplesCriada();

// A plain window with "&Sair" (`B_Sair`, menu item `Sair1`). Enter as Tab, left alone in memos
// and in grids marked with markRichGrid.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton *B_Sair;
    QAction *Sair1;

    virtual void B_SairClick();
    void FormShow() override;
    void retranslate() override;
};

// --- TFilter5 --------------------------------------------------------------------------------

// A modal dialog with "&OK" (`SpeedButton2`, modal result OK) and "&Cancela" (`SpeedButton1`,
// modal result Cancel); both first clear the active control, so the focused editor's exit
// handler runs (and can refuse) before the dialog closes. Enter as Tab.
class TFilter5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TFilter5(QWidget *parent = nullptr);

    QToolButton *SpeedButton2; // "&OK"
    QToolButton *SpeedButton1; // "&Cancela"

    virtual void B_OkClick();
    virtual void B_CancelClick();
    void retranslate() override;
};

// --- sorting by a column title ---------------------------------------------------------------

// Re-sorts a query by the clicked column (ascending, descending on a second click on the same
// title) by rewriting the statement around its marker lines, then re-opens it.
void CliqueTitulo(DataQuery &query, const QString &field);
// The name the ordering gives the server for a field of the query: the column's name as the
// server reported it (so "ID_ORDEM" orders by the column id_ordem).
QString nomeColunaNoServidor(const DataQuery &query, const QString &field);
// Connects the title clicks of a grid showing `query` to CliqueTitulo.
void connectTitleClicks(QTableView *grid, DataQuery *query);

// --- TF_Consult_Form5 ------------------------------------------------------------------------

// A list window over a query: `B_Localiza` only clears the active control (its exit handler
// runs); the derived window re-queries after calling the base handler.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);

    QToolButton *B_Localiza;

    virtual void B_LocalizaClick();
    void CliqueTitulo(DataQuery &query, const QString &field) { mervo::CliqueTitulo(query, field); }
    void retranslate() override;
};

// --- TF_DetailGrid5 --------------------------------------------------------------------------

// One saved state of a control or menu item of a read-only opening.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = true;
    bool ReadOnly = false;
    int EditTriggers = 0; // grids
};

// The record-editing window over one main query (`MainTable`) with pending changes.
// Permission flags come from the session's server package (1 forbids, null allows). With
// NO_Update the window opens read-only: every tool button but "&Sair", every menu item but
// `Sair1` disabled, every grid read-only, until the next NovoRegistro. Closing with unsaved
// changes asks IDS_1 (Yes saves, No discards, Cancel keeps the window). Saving runs in its own
// transaction unless one is open.
class TF_DetailGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);

    DataQuery *MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    bool SaveObjectsNow = false;
    QList<TSavedObject> SavedObjects;
    int SavedObjectsCount() const { return int(SavedObjects.size()); }
    QPointer<QWidget> FirstTabField;
    int ButtonResult = 0;
    QString LogMervo;

    QToolButton *B_Novo;
    QToolButton *B_Grava;
    QToolButton *B_Sair;
    QAction *Novo1;
    QAction *Grava1;
    QAction *Sair1;
    QAction *Adiciona1;
    QAction *Modifica1;
    QAction *Exclui1;

    // The window's two questions in the active language.
    static QString IDS_0(); // "Deseja excluir registro?"
    static QString IDS_1(); // "Dados alterados. Deseja gravar o registro?"

    // Reads NO_Insert, NO_Update and NO_Delete from the server package.
    void LePermissoes();

    int NovoRegistro(DataQuery &query);
    int AlteraRegistro(DataQuery &query);
    int ConsultaRegistro(DataQuery &query);
    // Deletes the current record after IDS_0 (or with `Retorno` when not asking); true when
    // deleted.
    bool ExcluiRegistro(DataQuery &query, bool Pergunta = true, DialogButton Retorno = DialogButton::Yes);
    void Grava(DataQuery &query);
    void Cancela(DataQuery &query);

    // A new record on the main query (NovoRegistro, B_Novo); appends by default.
    virtual void Novo();
    // The main query's record into edit state (AlteraRegistro).
    virtual void Altera();
    // Called inside the saving transaction: 1 after a delete, 0 after a save.
    virtual void OnCommit(int flag) { (void)flag; }
    virtual void OnCancel(int flag) { (void)flag; }

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();

    void FormClose(CloseAction &action) override;
    void retranslate() override;

    // The read-only opening and its undoing.
    void SalvaObjetos();
    void RestauraObjetos();

    void CliqueTitulo(DataQuery &query, const QString &field) { mervo::CliqueTitulo(query, field); }

protected:
    void showEvent(QShowEvent *event) override;
};

// --- TF_Print_Form5 ----------------------------------------------------------------------------

// A report window: "&Visualiza" and "&Imprime" run their handlers behind a re-entrancy guard
// (`BotaoClicado`): a click while one runs is ignored, and the guard is released also when the
// handler fails. `B_Configura` opens the printer set-up; Preview shows a report in TF_Preview.
class TF_Print_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget *parent = nullptr);

    QToolButton *B_Visualiza;
    QToolButton *B_Imprime;
    QToolButton *B_Configura;
    QToolButton *B_Sair;
    bool BotaoClicado = false;
    QPrinter Impressora;

    // The derived window's handlers (kept behind the guard).
    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}
    virtual void B_ConfiguraClick();

    // Creates a TF_Preview, runs it on the report and releases it.
    void Preview(Report &report);
    // Prints a report straight to the configured printer.
    void Imprime(Report &report);

    // The guard in front of a handler.
    void cliqueGuardado(void (TF_Print_Form5::*handler)());
    void retranslate() override;
};

} // namespace mervo
