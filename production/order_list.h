#pragma once

// "Entrada Produção": the production orders that a line may book on a day at this terminal,
// with their programmed and weighed quantities and their situation. From it the operator opens
// the weighing station for the selected order, closes orders by hand, ends the order entry of a
// planning table, records production stops and prints the weighing report.
//
// The station and its dialogs read the current order through the module-wide reference
// F_PesagemDesossa(): the current row of Q_PesagemDesossa, the current line of Q_Linha, the
// day (dataDesossa()), NomeTerminal, LocalProducao, UsandoLocalProducao and parametro_balanca.

#include "core/replaceable.h"
#include "ui/common/base_forms.h"
#include "db/data_query.h"
#include "production/order_handover.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class QStandardItemModel;
class QTreeView;

namespace mervo {

class TF_ControleParadaProducao;

class TF_PesagemDesossa : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget *parent = nullptr);
    ~TF_PesagemDesossa() override;

    // --- state read by the station --------------------------------------------------------
    QString NomeTerminal;            // NomeEstacao in upper case
    QString AliasTerminal;           // NOME_ALIAS of the terminal's scale parameter row
    bool UsandoLocalProducao = false;
    qint64 LocalProducao = 0;        // -1: by location but none for the user; 0: not by location
    QVariant v_utiliza_rendimento;
    bool parametro_balanca = false;  // the terminal has a scale parameter row
    double numero_decimais = 2;      // its numero_decimais (2 without a row or value)

    DataQuery Q_Linha{QStringLiteral("Q_Linha"), nullptr};
    DataQuery Q_LinhaPadrao{QStringLiteral("Q_LinhaPadrao"), nullptr};
    DataQuery Q_Parametros{QStringLiteral("Q_Parametros"), nullptr};
    DataQuery Q_Processo{QStringLiteral("Q_Processo"), nullptr};
    DataQuery Q_Parametro_Balanca{QStringLiteral("Q_Parametro_Balanca"), nullptr};
    DataQuery Q_PesagemDesossa{QStringLiteral("Q_PesagemDesossa"), nullptr};

    // The selected day (date only).
    QDate dataDesossa() const;
    // The selected process (0 when the line has no process steps: every process).
    qint64 processoSelecionado() const;
    // Stop control is in use (the stop button is shown).
    bool usandoControleParadas() const;
    // The current order with its line, day and terminal, as the station receives it.
    OrdemEstacao ordemAtual() const;

    // --- controls -------------------------------------------------------------------------
    QFrame *pnlCabecalho;
    QLabel *lblLinha;                 // "Linha"
    QComboBox *DBLookupComboBox2;     // the line
    QDateEdit *AdrockDateTimeEdit1;   // the day
    QLabel *lblProcesso;
    QComboBox *cmbProcessos;          // "Processo"
    QLabel *lblTerminal;              // "Terminal"
    QLabel *txtTerminal;
    QFrame *pnlFiltraSituacao;
    QCheckBox *chkProgramada;         // "Programada"
    QCheckBox *chkIniciado;           // "Ativa"
    QCheckBox *chkEncerrada;          // "Desativada"
    QFrame *pnlIniciar;
    QToolButton *btnIniciar;          // "I&niciar"
    QToolButton *b_detalhe;           // "Detalhes"
    QFrame *pnlParar;
    QToolButton *btnParar;            // "&Parar"
    // B_Sair ("&Sair") and B_Localiza (hidden; refreshes) come from the base window.
    QToolButton *b_imprime;           // "&Imprime"
    QToolButton *B_Encerra;           // "Encerrar Ordem"
    QToolButton *B_EncerrarOP;        // "Finalizar"
    QTreeView *cxGrid1 = nullptr;
    QStandardItemModel *gridModel;
    QPlainTextEdit *DBMemo1;          // OBSERVACAO_ORDEM_PRODUCAO
    QLabel *lblLegendaProgramado;     // "Programado" / "Pendente"
    QLabel *lblLegendaIniciada;       // "Iniciada"
    QLabel *lblLegendaEncerrada;      // "Encerrada"

    TF_ControleParadaProducao *ControleParada;

    // Grid columns, by field.
    int gridColumn(const QString &field) const;
    bool gridColumnVisible(const QString &field) const;
    // The grid groups its rows by planning table (line type I).
    bool gridGrouped() const { return grouped_; }
    // Text colour of a grid row of Q_PesagemDesossa (invalid: the default colour).
    QColor rowColor(int row) const;

    // --- handlers -------------------------------------------------------------------------
    void FormShow() override;
    void Q_LinhaAfterScroll();
    void B_LocalizaClick() override;
    // The day check of the refresh (false after the error box).
    bool AdrockDateTimeEdit1Exit();
    void Q_PesagemDesossaAfterOpen();
    void Q_PesagemDesossaAfterScroll();
    void Q_Parametro_BalancaAfterOpen();
    void b_detalheClick();
    void B_EncerraClick();
    void B_EncerrarOPClick();
    void b_imprimeClick();
    void btnPararClick();
    // Makes a row of Q_PesagemDesossa current (and selects it in the grid).
    void selecionaOrdem(int row);
    void retranslate() override;
    // Makes a line current (as choosing it in the line selector does, without the refresh).
    bool selecionaLinha(const QVariant &idLinhaProducao);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaGrade();
    void setGridColumnHidden(const QString &field, bool hidden);
    void mostraErroLocalProducao();
    void atualizaLista(); // runs the hidden refresh button
    QSet<int> hiddenColumns_;
    bool grouped_ = false;
    bool fillingControls_ = false;
};

// The module-wide reference to the order list: the station and its dialogs read the current
// order, line, day, terminal and location through it. At most one order list exists at a time;
// a new window makes itself the reference, and the reference clears itself when the window is
// destroyed.
TF_PesagemDesossa *F_PesagemDesossa();
void setF_PesagemDesossa(TF_PesagemDesossa *window);

// How the order list makes the station window "Detalhes Entrada Produção" (the station library
// registers it: the order list does not depend on the station). Without one, opening the
// station only runs its checks. The station receives the current order as a value.
using StationWindowFactory = std::function<std::unique_ptr<QDialog>(QWidget *owner, const OrdemEstacao &ordem)>;
Replaceable<StationWindowFactory> &stationWindowFactorySlot();
void setStationWindowFactory(StationWindowFactory factory);

// How the order list makes the weighing report window ("&Imprime"). Without one the print
// button stays disabled.
using ReportWindowFactory = std::function<std::unique_ptr<QDialog>(QWidget *owner)>;
Replaceable<ReportWindowFactory> &reportWindowFactorySlot();
void setReportWindowFactory(ReportWindowFactory factory);

} // namespace mervo
