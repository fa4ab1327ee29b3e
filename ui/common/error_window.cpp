/*
 * Turns an unhandled error into what the operator sees. TF_Erro::Translate gets the raw text. An
 * error carrying CTB_ONLINE first goes to the accounting branch, which asks the server to record
 * this session's pending inconsistencies, lists them in TF_ProcessarContabilizacaoInconsistencia
 * and clears them again, on success and on failure alike. Any other error, or an accounting one
 * with nothing recorded, is translated by pkg_erro.mensagem_erro and shown in the frameless
 * TF_Erro window, which keeps the raw text for the clipboard. The inconsistency rows are tied to
 * the database session through pg_backend_pid(), and installTranslateHandler makes Translate the
 * process-wide exception handler.
 */
#include "ui/common/error_window.h"
#include "ui/common/dialog_runner.h"
#include "ui/common/retranslation.h"

#include "db/data_base.h"
#include "db/database_routines.h"
#include "db/sql_query.h"
#include "db/transaction.h"
#include "db/data_query.h"
#include "ui/common/grid_binding.h"
#include "core/exception_guard.h"
#include "ui/common/modal_result.h"
#include "core/presenter.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace mervo {

// --- logic ------------------------------------------------------------------------------------

bool erroContabilizacaoOnline(const QString &message)
{
    // The match is case-sensitive, so a lower-case "ctb_online" does not select the accounting
    // branch; the marker may sit anywhere in the message.
    return message.contains(QStringLiteral("CTB_ONLINE"), Qt::CaseSensitive);
}

QString textoInformacoesTecnicas(const QString &mensagemExibida, const QString &mensagemTecnica)
{
    // Gives five lines joined by newlines: header, displayed text, an empty separator line,
    // header, raw text; e.g. ("A", "B") puts A under the first header and B under the second, with
    // one blank line between the blocks.
    return QStringList{QStringLiteral("****** Mensagem Exibida ******"), mensagemExibida, QString(),
                       QStringLiteral("****** Mensagem Técnica ******"), mensagemTecnica}
        .join(QLatin1Char('\n'));
}

QString traduzMensagemErro(const QString &message)
{
    // The raw text is bound as a parameter rather than pasted into the SQL, and the cast fixes its
    // type to text for the server function.
    SqlQuery query(QStringLiteral("SELECT pkg_erro.mensagem_erro(CAST(:1 AS text)) AS mensagem"));
    query.bind(QStringLiteral("1"), message);
    query.exec();
    // No row gives an empty string, which mostraErro then shows as the message.
    return query.next() ? query.value(QStringLiteral("mensagem")).toString() : QString();
}

void gravaInconsistenciasContabeis()
{
    // The listing query filters by pg_backend_pid(), so it only finds what this records when it
    // runs in the same database session as this call.
    SqlQuery(QStringLiteral("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()")).exec();
}

void limpaInconsistenciasContabeis()
{
    // This session's rows only: another terminal's recorded inconsistencies stay for it.
    Transaction transaction;
    // Both statements share one transaction: commit is reached only when the reset and the delete
    // both succeeded, since an exception from either leaves the function first.
    SqlQuery(QStringLiteral("SELECT pkg_inconsistencia_contabil.zera_inconsistencia()")).exec();
    SqlQuery(QStringLiteral("DELETE FROM mervo_fis.inconsistencia_contabilizacao WHERE sessao = pg_backend_pid()")).exec();
    transaction.commit();
}

// --- TF_ProcessarContabilizacaoInconsistencia ----------------------------------------------

namespace {
// One grid and report column: the query field, its untranslated title, its printed width, and the
// optional disambiguation passed to tr together with the title.
struct GridColumn {
    const char *field;
    const char *title;
    double widthMm;
    const char *meaning; // the title's disambiguation for translation (nullptr: none)
};
// "Espécie" is the kind of an accounting document here, not a cattle species.
const struct {
    // QT_TRANSLATE_NOOP3 expands to a {source, comment} pair, so this struct holds both halves for
    // the table entry below while the translation tools still see the comment.
    const char *source;
    const char *comment;
} especieDocumento = QT_TRANSLATE_NOOP3("mervo::TF_ProcessarContabilizacaoInconsistencia", "Espécie",
                                        "kind of accounting document column");
// This order is the order of the visible fields, the grid labels, the report columns and each
// report row's cells; RelatorioBeforePrint reads model column i for entry i, so a reordering moves
// all of them together.
const GridColumn inconsistencyColumns[] = {
    {"codigo_empresa", QT_TRANSLATE_NOOP("mervo::TF_ProcessarContabilizacaoInconsistencia", "Empresa"), 18, nullptr},
    {"data", QT_TRANSLATE_NOOP("mervo::TF_ProcessarContabilizacaoInconsistencia", "Data"), 22, nullptr},
    {"chave", QT_TRANSLATE_NOOP("mervo::TF_ProcessarContabilizacaoInconsistencia", "Chave"), 30, nullptr},
    {"especie", especieDocumento.source, 20, especieDocumento.comment},
    {"documento", QT_TRANSLATE_NOOP("mervo::TF_ProcessarContabilizacaoInconsistencia", "Documento"), 30, nullptr},
    {"descricao", QT_TRANSLATE_NOOP("mervo::TF_ProcessarContabilizacaoInconsistencia", "Descrição"), 70, nullptr},
};
} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    resize(900, 500);

    // Selects only rows of the current database session, and descricao cuts the error text to its
    // first 250 characters for the grid and the report.
    Q_Inconsistencia = new DataQuery(QStringLiteral("Q_Inconsistencia"), this);
    Q_Inconsistencia->setSql(QStringLiteral("SELECT i.*,\n"
                                            "       substr(i.descricao_erro, 1, 250) AS descricao\n"
                                            "  FROM mervo_fis.inconsistencia_contabilizacao i\n"
                                            " WHERE i.sessao = pg_backend_pid()\n"
                                            " ORDER BY i.data, i.especie"));
    QStringList visible;
    for (const auto &column : inconsistencyColumns)
        visible.append(QString::fromLatin1(column.field));
    Q_Inconsistencia->setVisibleFields(visible);

    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    B_Imprime = new QToolButton(this);
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    B_Sair = new QToolButton(this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    bar->addWidget(B_Imprime);
    bar->addStretch();
    bar->addWidget(B_Sair);
    layout->addLayout(bar);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    bindGrid(DBGrid1, Q_Inconsistencia);
    layout->addWidget(DBGrid1, 1);

    connectGuarded(B_Imprime, &QToolButton::clicked, this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
    // Sair ends the dialog with accept; mostraInconsistenciasContabeis shows it through execDialog
    // and does not look at the result.
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::accept);

    // FormCreate: the company and the period of the report.
    sEmpresaContabil = RetornaNomeEmpresa(RetornaEmpresa());
    // Both ends of the period are the server's current day, not the workstation's; the period text
    // is built once here, so a later language change leaves it as it was.
    const QString today = DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = tr("%1 a %2", "period from a day to a day").arg(today, today);
    // retranslate also fills the report columns, so it runs after Q_Inconsistencia exists and
    // before any print.
    retranslate();
    retranslateOnLanguageChange(this, [this] { retranslate(); });
}

void TF_ProcessarContabilizacaoInconsistencia::retranslate()
{
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Sair->setText(tr("&Sair"));
    Relatorio.Title = tr("Relação Inconsistências Contabilização");
    // Clearing first keeps a language change from appending a second set of report columns.
    Relatorio.Columns.clear();
    for (const auto &column : inconsistencyColumns) {
        Q_Inconsistencia->setDisplayLabel(QString::fromLatin1(column.field), tr(column.title, column.meaning));
        Relatorio.Columns.append({tr(column.title), column.widthMm, Qt::AlignLeft});
    }
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

int TF_ProcessarContabilizacaoInconsistencia::AbreInconsistencias()
{
    // Close then Open forces a fresh query, so rows recorded after the window was built, such as
    // by gravaInconsistenciasContabeis just before, are seen; the count decides whether the window
    // is shown at all.
    Q_Inconsistencia->Close();
    Q_Inconsistencia->Open();
    return Q_Inconsistencia->RecordCount();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    pplbEmpresa.Caption = sEmpresaContabil;
    pplbPeriodo.Caption = sPeriodoContabil;
    // The header lines copy the captions just set, so the printed header always follows
    // sEmpresaContabil and sPeriodoContabil.
    Relatorio.HeaderLines = {pplbEmpresa.Caption, pplbPeriodo.Caption};
    Relatorio.Emissao = DataHoraServidor().date();
    Relatorio.Rows.clear();
    // One text row per record; the column index is the entry's position in inconsistencyColumns,
    // e.g. the "especie" entry is fourth and so reads model column 3.
    for (int row = 0; row < Q_Inconsistencia->RecordCount(); ++row) {
        QStringList cells;
        for (const auto &column : inconsistencyColumns)
            cells.append(Q_Inconsistencia->model()
                             ->data(Q_Inconsistencia->model()->index(row, int(&column - inconsistencyColumns)))
                             .toString());
        Relatorio.Rows.append(cells);
    }
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // The report is refilled at each click so it shows the query's current rows; printing goes to
    // a QPrinter without a print dialog.
    RelatorioBeforePrint();
    QPrinter printer(QPrinter::HighResolution);
    printReport(Relatorio, printer);
}

// --- TF_Erro ------------------------------------------------------------------------------------

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    // autoFillBackground makes the white Window colour set below actually paint the dialog's
    // background.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(520, 240);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // The custom policy lets a right-click open PopupMenu1 instead of the editor's standard menu.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addWidget(Memo1, 1);
    layout->addLayout(top, 1);
    auto *bottom = new QHBoxLayout;
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    bottom->addWidget(Image2);
    bottom->addStretch();
    bottom->addWidget(SpeedButton1);
    layout->addLayout(bottom);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    addAction(Fechar1); // Enter closes the window while it is shown

    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(at)); });
    connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
    connectGuarded(Fechar1, &QAction::triggered, this, &TF_Erro::Fechar1Click);
    connectGuarded(SpeedButton1, &QPushButton::clicked, this, &TF_Erro::Fechar1Click);
    retranslate();
    retranslateOnLanguageChange(this, [this] { retranslate(); });
}

void TF_Erro::retranslate()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // Copies the displayed, translated text together with the raw text mostraErro kept.
    QGuiApplication::clipboard()->setText(textoInformacoesTecnicas(Memo1->toPlainText(), sMensagemTecnica));
}

// Both the OK button and the Fechar item end the modal loop with mrOk.
void TF_Erro::Fechar1Click() { done(mrOk); }

// exceptionMessage reduces the exception to text: the message of a DatabaseError or OperatorError,
// what() of a std::exception, or a translated generic text.
void TF_Erro::Translate(QObject *Sender, std::exception_ptr E) { Translate(Sender, exceptionMessage(E)); }

void TF_Erro::Translate(QObject *, const QString &message)
{
    // Short-circuit order matters: the accounting routines run only for CTB_ONLINE errors, and the
    // error is shown only when that branch listed nothing; exceptions from the branch go on to the
    // caller.
    if (!erroContabilizacaoOnline(message) || !mostraInconsistenciasContabeis())
        mostraErro(message);
}

void TF_Erro::mostraErro(const QString &message)
{
    // The translation query runs first; if it throws, nothing in the window changes and the
    // exception leaves Translate, where handleException then shows the raw text.
    const QString translated = traduzMensagemErro(message);
    if (isVisible()) {
        // An error while the window is already up (raised under its own modal loop).
        presenter().messageBox(BoxKind::Error, windowTitle(), translated, {DialogButton::Ok});
        // Leaves sMensagemTecnica and Memo1 untouched, so the window still on screen keeps copying
        // its own error.
        return;
    }
    // The raw text is stored before the modal loop starts, so the copy action can use it while the
    // window is open.
    sMensagemTecnica = message;
    Memo1->setPlainText(translated);
    execDialog(*this);
}

bool TF_Erro::mostraInconsistenciasContabeis()
{
    // Recording runs outside the try: if it throws, nothing is cleared and the exception reaches
    // the caller.
    gravaInconsistenciasContabeis();
    bool mostradas = false;
    try {
        // The list window is local, so it is destroyed when the try block ends, by normal exit or
        // by exception.
        TF_ProcessarContabilizacaoInconsistencia window;
        // With no rows the window is never shown, and the false result sends Translate on to
        // mostraErro.
        if (window.AbreInconsistencias() > 0) {
            execDialog(window);
            mostradas = true;
        }
    } catch (...) {
        // Clears the session's rows on the failure path too, as the normal path does below.
        try {
            limpaInconsistenciasContabeis();
        } catch (...) {
            // the first failure is the one reported
        }
        throw;
    }
    // Clearing comes after the window closes, so the operator sees the rows before they are
    // deleted.
    limpaInconsistenciasContabeis();
    // Nothing recorded: the operator still learns that the accounting failed.
    return mostradas;
}

void installTranslateHandler(TF_Erro &window)
{
    // A QPointer turns null when the window is destroyed, so a handler that outlives it notices
    // this instead of using a dangling reference.
    QPointer<TF_Erro> target = &window;
    setExceptionHandler([target](QObject *sender, std::exception_ptr error) {
        // Throwing here makes handleException fall back to showing the raw text; the handler
        // replaced by setExceptionHandler is dropped.
        if (!target)
            throw std::runtime_error("the error window no longer exists");
        target->Translate(sender, error);
    });
}

} // namespace mervo
