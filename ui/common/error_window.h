#pragma once

#include "ui/common/report.h"

#include <QDialog>
#include <exception>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace mervo {

class DataQuery;

// --- the logic behind the error window ------------------------------------------------------

// Whether an error comes from the on-line accounting of a server routine ("CTB_ONLINE",
// exactly so, anywhere in the text).
bool erroContabilizacaoOnline(const QString &message);
// The clipboard text of "Copiar informações técnicas".
QString textoInformacoesTecnicas(const QString &mensagemExibida, const QString &mensagemTecnica);
// The server's operator-readable translation of a raw error text (pkg_erro.mensagem_erro).
QString traduzMensagemErro(const QString &message);
// Records the inconsistencies left pending by the on-line accounting.
void gravaInconsistenciasContabeis();
// Clears them: the pending ones and every recorded row, in one transaction.
void limpaInconsistenciasContabeis();

// --- TF_ProcessarContabilizacaoInconsistencia ----------------------------------------------

// "Inconsistências Contábeis": the accounting inconsistencies, their grid and their report.
class TF_ProcessarContabilizacaoInconsistencia : public QDialog {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    DataQuery *Q_Inconsistencia;
    QTableView *DBGrid1;
    QToolButton *B_Imprime;
    QToolButton *B_Sair;
    TableReport Relatorio;
    ReportLabel pplbEmpresa;
    ReportLabel pplbPeriodo;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // Re-opens Q_Inconsistencia; returns its row count.
    int AbreInconsistencias();
    // Fills the report from the query (the labels from sEmpresaContabil and sPeriodoContabil).
    void RelatorioBeforePrint();
    // Prints the report straight to the printer.
    void B_ImprimeClick();
    // Caption, buttons, column titles and report titles in the active language.
    void retranslate();
};

// --- TF_Erro ----------------------------------------------------------------------------------

// "Mensagem": the error window behind the exception handler. Translate shows the server's
// translation of an error and keeps the raw text for "Copiar informações técnicas"; errors of
// the on-line accounting open the list of inconsistencies instead (the error itself when that
// list is empty).
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1; // "Copiar informações técnicas"
    QAction *Fechar1;                 // "Fechar" (Enter)
    QPushButton *SpeedButton1;        // "&OK"
    QLabel *Image1;
    QLabel *Image2;
    QString sMensagemTecnica;

    // The handler of every exception no other code handles.
    void Translate(QObject *Sender, std::exception_ptr E);
    void Translate(QObject *Sender, const QString &message);

    void Copiarinformaestcnicas1Click();
    void Fechar1Click();
    // Caption, button and menu items in the active language (the error text stays as shown).
    void retranslate();

private:
    // The translated error in this window.
    void mostraErro(const QString &message);
    // The accounting branch: records this session's inconsistencies, lists them and clears
    // them; false when there were none to list.
    bool mostraInconsistenciasContabeis();
};

// Makes TF_Erro::Translate of `window` the handler of unhandled exceptions (DBSync).
void installTranslateHandler(TF_Erro &window);

} // namespace mervo
