#pragma once

// "Controle Parada Produção": records the interruptions of production at a terminal. A stop
// starts on request or when nobody has worked at the terminal for the configured idle time,
// and ends when the operator picks a category and a reason in this full-screen window.

#include "core/replaceable.h"
#include "ui/common/base_forms.h"
#include "db/data_query.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QVariant>
#include <functional>

class QFormLayout;
class QLabel;
class QPushButton;

namespace mervo {

class ActivityWatch;
class PanelTimer;
class TileGrid;
class TimerRecovery;

enum class TPrograma { EntradaProducao = 0, SaidaProducao = 1 };

// Ends the host application (the stop control's "&Logoff"). The default ends this process's
// event loops (QCoreApplication::exit); it never touches other processes. Tests replace it.
using ApplicationTerminator = std::function<void()>;
Replaceable<ApplicationTerminator> &applicationTerminatorSlot();
ApplicationTerminator setApplicationTerminator(ApplicationTerminator terminator);

class TF_ControleParadaProducao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ControleParadaProducao(QWidget *parent = nullptr);
    ~TF_ControleParadaProducao() override;

    // --- state ----------------------------------------------------------------------------
    double vUltimaCategoriaParadaSelecionada = 0;
    double vUltimoMotivoParadaSelecioado = 0;
    TPrograma programaAtivo = TPrograma::EntradaProducao;
    QString nomeTerminal;
    double vIdLinhaProducaoAtiva = 0;
    double vIdTabelaPcpAtiva = 0;
    double vIdTabelaPCP = 0;
    QDateTime dataInicial;
    bool pesando = false;
    int intervaloOcioso = 30000; // ms

    // The open stops of the workstation; the current row is the stop being recorded.
    DataQuery Q_ControleParadaProducao{QStringLiteral("Q_ControleParadaProducao"), nullptr};
    DataQuery Q_CategoriaParada{QStringLiteral("Q_CategoriaParada"), nullptr};
    DataQuery Q_MotivoParada{QStringLiteral("Q_MotivoParada"), nullptr};

    PanelTimer *TimerOcioso;
    PanelTimer *cronoTimer;
    // Pauses the idle timer while its statements fail (the database is gone) and resumes it
    // when the server answers again.
    TimerRecovery *recuperacaoOcioso;

    // --- controls -------------------------------------------------------------------------
    QLabel *lblTitulo;       // "Estação de Trabalho Parada"
    QLabel *lblOperador;
    QLabel *lblEstacao;
    QLabel *lblLinha;
    QLabel *lblParadoDesde;
    TileGrid *DBCtrlGrid1;   // categories
    TileGrid *DBCtrlGrid2;   // reasons of the category
    QLabel *lblCronometro;   // "00:00:00"
    QPushButton *B_Logoff;
    QPushButton *B_Voltar;

    // --- interface of the order list and the station ---------------------------------------
    void gerenciarParada(TPrograma programa, double linhaProducaoDefault);
    void atualizaLinhaProducao(double novaLinha);
    void setIdTabelaPCP(double idTabelaPCP);
    void ativaParadaProducao();
    // The window is on screen (modal) right now.
    bool exibindo() const { return exibindo_; }

    // --- handlers ---------------------------------------------------------------------------
    void AplicacaoOciosa();          // idle hook
    void AtividadeOperador();        // message hook (input or the station's activity signal)
    void TimerOciosoTimer();
    void cronoTimerTimer();
    void FormShow() override;
    void DBCtrlGrid1Click(int index);
    void DBCtrlGrid2Click(int index);
    void B_VoltarClick();
    void B_LogoffClick();
    // The closing rule: true when the stop may be closed (and it was saved or its saving failed).
    bool FormCloseQuery() override;
    void retranslate() override;

    // Records a stop for the active program now (dataInicial must be set) and shows the window.
    void registraParada(bool comMensagem);
    // "hh:nn:ss" of an elapsed time in seconds (hours beyond 24 are kept).
    static QString formataCronometro(qint64 seconds);

private:
    void abreParadasAbertas(const QVariant &idParada = QVariant());
    void gravaParada(const QVariant &dataHoraFinal, const QVariant &idMotivo);
    void exibeParada();
    void mostraCampos();
    void abreMotivos();

    ActivityWatch *watch_;
    QFormLayout *fields_; // the captions of the stop's operator, workstation, line and start
    bool exibindo_ = false;
    // The chronometer counts on this computer from the server time read once when the window
    // shows: server seconds since dataInicial then, plus the time elapsed here since.
    qint64 cronoBaseSegundos_ = 0;
    QElapsedTimer cronoRelogio_;
};

} // namespace mervo
