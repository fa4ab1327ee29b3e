/*
 * Records production stops at a workstation and holds a full-screen modal window open until the
 * operator gives the stop a category and a reason. gerenciarParada comes first: it reads the idle
 * time from the parameters, loads the workstation's open stops and installs the activity watch,
 * and if a stop is still open it shows that stop at once. A new stop is inserted by registraParada
 * in two cases: on request through ativaParadaProducao, or when TimerOcioso fires after the watch
 * reported idle and no input stopped it. Either way the insert needs an active order, found by a
 * query that programaAtivo selects. exibeParada runs FormShow and then the modal loop. The two
 * tile grids choose the category and the reason, and FormCloseQuery stores the end time and the
 * reason before the window may close. Logoff ends the application and leaves the stop open.
 */
#include "production/stop_control.h"
#include "ui/common/dialog_runner.h"

#include "db/database_routines.h"
#include "core/workstation.h"
#include "db/sql_query.h"
#include "production/activity_watch.h"
#include "production/panel_timer.h"
#include "production/tile_grid.h"
#include "core/exception_guard.h"
#include "core/presenter.h"
#include "production/timer_recovery.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace mervo {

namespace {
// Gives whatever the process-wide slot currently holds, so a terminator installed through
// setApplicationTerminator is seen here without being passed around.
ApplicationTerminator &terminator()
{
    return applicationTerminatorSlot().installed();
}

// An empty std::function tests false, so with no terminator installed the event loop is told to
// exit with code 0.
void endApplication()
{
    if (terminator())
        terminator()();
    else
        QCoreApplication::exit(0);
}

// Builds the bold 14-point labels that show the stop's values; the caller names each one and
// places it in a form row.
QLabel *valueLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setPointSize(14);
    f.setBold(true);
    label->setFont(f);
    return label;
}

// Every stop of the workstation that has no end time, matched on the station name without regard
// to case, oldest first. The station's alias comes from the scale parameters. When a station is
// listed for several companies, the current company's row is preferred and then the lowest id, so
// the subquery still yields a single name.
const QString kParadasAbertas = QStringLiteral(
    "SELECT C.ID_CONTROLE_PARADA_PRODUCAO, C.ID_LINHA_PRODUCAO, C.ID_TABELA_PCP, C.ESTACAO_TRABALHO,\n"
    "       C.DATA_HORA_INICIO, C.OPERADOR, C.ORIGEM_PARADA, C.DATA_HORA_FINAL, C.ID_CATEGORIA_PARADA_MOTIVO,\n"
    "       L.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO,\n"
    "       (SELECT PB.NOME_ALIAS FROM MERVO_PCP.PARAMETRO_BALANCA PB\n"
    "         WHERE upper(PB.ESTACAO) = upper(C.ESTACAO_TRABALHO)\n"
    "         ORDER BY (PB.CODIGO_EMPRESA = PKG_MERVO.GET_EMPRESA()) DESC, PB.ID_PARAMETRO_BALANCA\n"
    "         LIMIT 1) AS DESCRICAO_ESTACAO_TRABALHO\n"
    "  FROM MERVO_PCP.CONTROLE_PARADA_PRODUCAO C\n"
    "  LEFT JOIN MERVO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = C.ID_LINHA_PRODUCAO\n"
    " WHERE upper(C.ESTACAO_TRABALHO) = upper(CAST(:ESTACAO_TRABALHO AS varchar))\n"
    "   AND C.DATA_HORA_FINAL IS NULL\n"
    " ORDER BY C.DATA_HORA_INICIO, C.ID_CONTROLE_PARADA_PRODUCAO");

// The newest order this workstation worked on the active line, for the given planning table or
// (table 0) among today's movements.
const QString kOrdemAtivaEntrada = QStringLiteral(
    "SELECT T.ID_TABELA_PCP, T.ID_LINHA_PRODUCAO, L.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO\n"
    "  FROM MERVO_PEC.PESAGEM_DESOSSA PD\n"
    "  JOIN MERVO_PCP.ORDEM_PRODUCAO O ON O.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO\n"
    "  JOIN MERVO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP\n"
    "  JOIN MERVO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    " WHERE upper(PD.NOME_TERMINAL) = upper(CAST(:ESTACAO_TRABALHO AS varchar))\n"
    "   AND T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)\n"
    "   AND T.DATA_ENCERRAMENTO IS NULL\n"
    "   AND ((CAST(:ID_TABELA_PCP AS bigint) <> 0 AND T.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint))\n"
    "        OR (CAST(:ID_TABELA_PCP AS bigint) = 0\n"
    "            AND PD.DATA_MOVIMENTO >= CAST(clock_timestamp() AS date)\n"
    "            AND PD.DATA_MOVIMENTO < CAST(clock_timestamp() AS date) + 1))\n"
    " ORDER BY PD.DATA_MOVIMENTO DESC, PD.ID_PESAGEM_DESOSSA DESC\n"
    " LIMIT 1");

// Same shape as the entry query, but drawn from the input lots. With table 0 it takes only lots
// whose production date is today, where the entry query takes movements from today's midnight up
// to tomorrow's.
const QString kOrdemAtivaSaida = QStringLiteral(
    "SELECT T.ID_TABELA_PCP, T.ID_LINHA_PRODUCAO, L.DESCRICAO AS DESCRICAO_LINHA_PRODUCAO\n"
    "  FROM MERVO_PCP.LOTE_ENTRADA LE\n"
    "  JOIN MERVO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = LE.ID_TABELA_PCP\n"
    "  JOIN MERVO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    " WHERE upper(LE.NOME_TERMINAL) = upper(CAST(:ESTACAO_TRABALHO AS varchar))\n"
    "   AND T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)\n"
    "   AND T.DATA_ENCERRAMENTO IS NULL\n"
    "   AND ((CAST(:ID_TABELA_PCP AS bigint) <> 0 AND T.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint))\n"
    "        OR (CAST(:ID_TABELA_PCP AS bigint) = 0\n"
    "            AND LE.DATA_PRODUCAO = CAST(clock_timestamp() AS date)))\n"
    " ORDER BY LE.DATA_PRODUCAO DESC, LE.ID_LOTE_ENTRADA DESC\n"
    " LIMIT 1");

// Timestamps travel as text in this fixed form and are cast to timestamp in SQL; no time zone goes
// with them.
QString timestampText(const QDateTime &when) { return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
} // namespace

// A function-local static: one slot for the whole process, built on first use, shared by
// setApplicationTerminator and endApplication.
Replaceable<ApplicationTerminator> &applicationTerminatorSlot()
{
    static Replaceable<ApplicationTerminator> slot;
    return slot;
}

ApplicationTerminator setApplicationTerminator(ApplicationTerminator replacement)
{
    return applicationTerminatorSlot().replace(std::move(replacement));
}

TF_ControleParadaProducao::TF_ControleParadaProducao(QWidget *parent)
    : TF_Single_Form5(parent), watch_(new ActivityWatch(this))
{
    // Shown only by exibeParada, which runs the show handler itself before the window opens.
    showHandlerHeld = true;
    B_Sair->hide(); // the window closes through "&Voltar" with a reason, or "&Logoff"
    setObjectName(QStringLiteral("F_ControleParadaProducao"));
    setWindowState(Qt::WindowFullScreen);

    TimerOcioso = createPanelTimer(this);
    TimerOcioso->setObjectName(QStringLiteral("TimerOcioso"));
    TimerOcioso->setInterval(intervaloOcioso);
    cronoTimer = createPanelTimer(this);
    cronoTimer->setObjectName(QStringLiteral("cronoTimer"));
    cronoTimer->setInterval(1000);
    // The idle timer and its handler are handed to the recovery object together. No direct
    // connection from TimerOcioso's timeout to TimerOciosoTimer is made in this file.
    recuperacaoOcioso = new TimerRecovery(TimerOcioso, [this] { TimerOciosoTimer(); }, this);

    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont titleFont = lblTitulo->font();
    titleFont.setPointSize(24);
    titleFont.setBold(true);
    lblTitulo->setFont(titleFont);
    lblTitulo->setAlignment(Qt::AlignCenter);

    lblOperador = valueLabel(this, QStringLiteral("lblOperador"));
    lblEstacao = valueLabel(this, QStringLiteral("lblEstacao"));
    lblLinha = valueLabel(this, QStringLiteral("lblLinha"));
    lblParadoDesde = valueLabel(this, QStringLiteral("lblParadoDesde"));
    fields_ = new QFormLayout;
    // The captions start as empty labels and retranslate fills them by row index, so these four
    // rows must keep the order of its captions array.
    fields_->addRow(new QLabel(this), lblOperador);
    fields_->addRow(new QLabel(this), lblEstacao);
    fields_->addRow(new QLabel(this), lblLinha);
    fields_->addRow(new QLabel(this), lblParadoDesde);

    DBCtrlGrid1 = new TileGrid(QStringLiteral("lblDescricaoCategoriaParada"), this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid2 = new TileGrid(QStringLiteral("lblDescricaoMotivo"), this);
    DBCtrlGrid2->setObjectName(QStringLiteral("DBCtrlGrid2"));
    auto *grids = new QHBoxLayout;
    grids->addWidget(DBCtrlGrid1, 1);
    grids->addWidget(DBCtrlGrid2, 1);

    lblCronometro = new QLabel(QStringLiteral("00:00:00"), this);
    lblCronometro->setObjectName(QStringLiteral("lblCronometro"));
    QFont clockFont = lblCronometro->font();
    clockFont.setPointSize(36);
    clockFont.setBold(true);
    lblCronometro->setFont(clockFont);
    lblCronometro->setAlignment(Qt::AlignCenter);

    B_Logoff = new QPushButton(this);
    B_Logoff->setObjectName(QStringLiteral("B_Logoff"));
    B_Voltar = new QPushButton(this);
    B_Voltar->setObjectName(QStringLiteral("B_Voltar"));
    B_Logoff->setAutoDefault(false);
    B_Voltar->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_Logoff);
    buttons->addWidget(B_Voltar);

    // The grids row gets stretch 1, so the tile grids take the spare height and the other rows
    // keep their natural size.
    auto *layout = new QVBoxLayout(ClientArea);
    layout->addWidget(lblTitulo);
    layout->addLayout(fields_);
    layout->addLayout(grids, 1);
    layout->addWidget(lblCronometro);
    layout->addLayout(buttons);

    connectGuarded(cronoTimer, &PanelTimer::timeout, this, &TF_ControleParadaProducao::cronoTimerTimer);
    connectGuarded(DBCtrlGrid1, &TileGrid::tileClicked, this, &TF_ControleParadaProducao::DBCtrlGrid1Click);
    connectGuarded(DBCtrlGrid2, &TileGrid::tileClicked, this, &TF_ControleParadaProducao::DBCtrlGrid2Click);
    // Every redraw of a grid, including one caused by scrolling it or by setTiles, paints all
    // tiles at rest, so the matching choice goes back to 0. FormCloseQuery then refuses until the
    // operator picks again.
    connect(DBCtrlGrid1, &TileGrid::redrawn, this, [this] { vUltimaCategoriaParadaSelecionada = 0; });
    connect(DBCtrlGrid2, &TileGrid::redrawn, this, [this] { vUltimoMotivoParadaSelecioado = 0; });
    connectGuarded(B_Voltar, &QPushButton::clicked, this, &TF_ControleParadaProducao::B_VoltarClick);
    connectGuarded(B_Logoff, &QPushButton::clicked, this, &TF_ControleParadaProducao::B_LogoffClick);
    connect(watch_, &ActivityWatch::idle, this, [this] { guarded([this] { AplicacaoOciosa(); }, this); });
    connect(watch_, &ActivityWatch::activity, this, [this] { guarded([this] { AtividadeOperador(); }, this); });
    // Called with the class name so this class's version runs directly from the constructor.
    TF_ControleParadaProducao::retranslate();
}

void TF_ControleParadaProducao::retranslate()
{
    TF_Single_Form5::retranslate();
    setWindowTitle(tr("Controle Parada Produção"));
    lblTitulo->setText(tr("Estação de Trabalho Parada"));
    const QString captions[] = {tr("Operador"), tr("Estação de Trabalho"), tr("Linha de Produção"), tr("Parado desde")};
    for (int row = 0; row < fields_->rowCount(); ++row) {
        if (auto *caption = qobject_cast<QLabel *>(fields_->itemAt(row, QFormLayout::LabelRole)->widget()))
            caption->setText(captions[row]);
    }
    B_Logoff->setText(tr("&Logoff"));
    B_Voltar->setText(tr("&Voltar"));
}

TF_ControleParadaProducao::~TF_ControleParadaProducao()
{
    // Takes back the hook that gerenciarParada installed.
    watch_->remove();
}

void TF_ControleParadaProducao::gerenciarParada(TPrograma programa, double linhaProducaoDefault)
{
    nomeTerminal = NomeEstacao();
    programaAtivo = programa;
    vIdLinhaProducaoAtiva = linhaProducaoDefault;

    const QVariant minutos = SqlQuery::scalar(
        QStringLiteral("SELECT P.TEMPO_OCIOSO_CTRL_PARADAS\n"
                       "  FROM MERVO_PCP.PARAMETROS P\n"
                       " WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
                       " ORDER BY P.ID_PARAMETROS LIMIT 1"),
        {{QStringLiteral("CODIGO_EMPRESA"), RetornaEmpresa()}});
    // A null or non-positive parameter falls back to 30000 ms. For example, 2.5 minutes gives
    // llround(150000.0) = 150000 ms.
    const double minutes = minutos.isNull() ? 0 : minutos.toDouble();
    intervaloOcioso = minutes > 0 ? int(std::llround(minutes * 60000.0)) : 30000;
    TimerOcioso->setInterval(intervaloOcioso);

    // The open stops are loaded before the watch is installed, so a leftover stop is found before
    // any idle countdown can start.
    abreParadasAbertas();
    watch_->install();

    if (!Q_ControleParadaProducao.IsEmpty()) {
        // A stop left open (for example by a crash): the operator closes it before working.
        const QString usuario = RetornaUsuario();
        // The leftover stop is handed to whoever is logged in now. The query is then reopened on
        // that same id, so both the window and gravaParada, which writes OPERADOR from the current
        // row, use the new name.
        SqlQuery(QStringLiteral("UPDATE MERVO_PCP.CONTROLE_PARADA_PRODUCAO\n"
                                "   SET OPERADOR = :OPERADOR\n"
                                " WHERE ID_CONTROLE_PARADA_PRODUCAO = CAST(:ID_CONTROLE_PARADA_PRODUCAO AS bigint)"))
            .bind(QStringLiteral("OPERADOR"), usuario)
            .bind(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"),
                  Q_ControleParadaProducao.FieldByName(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO")))
            .exec();
        abreParadasAbertas(Q_ControleParadaProducao.FieldByName(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO")));
        vUltimaCategoriaParadaSelecionada = 0;
        vUltimoMotivoParadaSelecioado = 0;
        // Taken from the stored start, so the chronometer continues from the original moment: a
        // stop begun at 10:00:00 and shown at 10:05:00 opens at 00:05:00.
        dataInicial = Q_ControleParadaProducao.FieldByName(QStringLiteral("DATA_HORA_INICIO")).toDateTime();
        // Blocks in the modal loop until the stop is closed.
        exibeParada();
    }
}

// Changing the line stops any idle countdown; it starts again only at the next idle report.
void TF_ControleParadaProducao::atualizaLinhaProducao(double novaLinha)
{
    vIdLinhaProducaoAtiva = novaLinha;
    TimerOcioso->stop();
}

void TF_ControleParadaProducao::setIdTabelaPCP(double idTabelaPCP) { vIdTabelaPCP = idTabelaPCP; }

// Uses the server's time as the start, and asks registraParada to warn when no active order
// exists.
void TF_ControleParadaProducao::ativaParadaProducao()
{
    dataInicial = DataHoraServidor();
    registraParada(true);
}

// The timer is started only when it is not already running, so repeated idle reports do not push
// the countdown back. AtividadeOperador stops it, so a stop needs one full interval without input.
void TF_ControleParadaProducao::AplicacaoOciosa()
{
    // While the database is gone the idle timer waits for the server (recuperacaoOcioso).
    if (!TimerOcioso->isActive() && !recuperacaoOcioso->paused())
        TimerOcioso->start();
}

void TF_ControleParadaProducao::AtividadeOperador() { TimerOcioso->stop(); }

void TF_ControleParadaProducao::TimerOciosoTimer()
{
    // One firing records at most one stop; while the window is showing, the stop being shown is
    // not duplicated.
    TimerOcioso->stop();
    if (exibindo_)
        return;
    // The stop began when the activity ceased.
    dataInicial = DataHoraServidor().addMSecs(-qint64(intervaloOcioso));
    registraParada(false);
}

void TF_ControleParadaProducao::registraParada(bool comMensagem)
{
    // The ids are held as double and cast to qint64 here, so 12.0 binds as 12. A table id of 0
    // means a search among today's work.
    SqlQuery ordem(programaAtivo == TPrograma::EntradaProducao ? kOrdemAtivaEntrada : kOrdemAtivaSaida);
    ordem.bind(QStringLiteral("ESTACAO_TRABALHO"), nomeTerminal);
    ordem.bind(QStringLiteral("ID_LINHA_PRODUCAO"), qint64(vIdLinhaProducaoAtiva));
    ordem.bind(QStringLiteral("ID_TABELA_PCP"), qint64(vIdTabelaPCP));
    ordem.exec();
    // With no active order no stop is recorded, and the window is not shown.
    if (!ordem.next()) {
        if (comMensagem)
            warningBox(tr("Aviso"), tr("ATENÇÃO! Não existe Ordem de Produção Ativa."));
        return;
    }
    const QVariant idTabela = ordem.value(QStringLiteral("ID_TABELA_PCP"));
    const QVariant idLinha = ordem.value(QStringLiteral("ID_LINHA_PRODUCAO"));

    QVariant idParada;
    // Only std::exception is caught: on it a warning is shown and nothing is displayed. If
    // RETURNING yields no row, idParada stays invalid.
    try {
        SqlQuery insert(QStringLiteral(
            "INSERT INTO MERVO_PCP.CONTROLE_PARADA_PRODUCAO\n"
            "       (ID_CONTROLE_PARADA_PRODUCAO, ID_LINHA_PRODUCAO, ID_TABELA_PCP, ESTACAO_TRABALHO,\n"
            "        DATA_HORA_INICIO, OPERADOR, ORIGEM_PARADA)\n"
            "VALUES (nextval('mervo_pcp.sq_controle_parada_producao'), CAST(:ID_LINHA_PRODUCAO AS bigint),\n"
            "        CAST(:ID_TABELA_PCP AS bigint), :ESTACAO_TRABALHO, CAST(:DATA_HORA_INICIO AS timestamp),\n"
            "        :OPERADOR, CAST(:ORIGEM_PARADA AS smallint))\n"
            "RETURNING ID_CONTROLE_PARADA_PRODUCAO"));
        insert.bind(QStringLiteral("ID_LINHA_PRODUCAO"), idLinha);
        insert.bind(QStringLiteral("ID_TABELA_PCP"), idTabela);
        insert.bind(QStringLiteral("ESTACAO_TRABALHO"), nomeTerminal);
        insert.bind(QStringLiteral("DATA_HORA_INICIO"), timestampText(dataInicial));
        insert.bind(QStringLiteral("OPERADOR"), RetornaUsuario());
        // The origin is 0 for the entry program and 1 for the exit program, the same values as
        // TPrograma.
        insert.bind(QStringLiteral("ORIGEM_PARADA"), programaAtivo == TPrograma::EntradaProducao ? 0 : 1);
        insert.exec();
        if (insert.next())
            idParada = insert.value(0);
    } catch (const std::exception &) {
        warningBox(tr("Aviso"), tr("Erro na inserção da Parada!"));
        return;
    }
    // The active table is changed only once the insert has succeeded.
    vIdTabelaPcpAtiva = idTabela.toDouble();
    // Positions the reloaded query on the new id, so the window and gravaParada act on the stop
    // just inserted and not on an older open one.
    abreParadasAbertas(idParada);
    exibeParada();
}

// The SQL is set again on every call before binding. With an invalid id the current row stays
// where Open leaves it.
void TF_ControleParadaProducao::abreParadasAbertas(const QVariant &idParada)
{
    Q_ControleParadaProducao.setSql(kParadasAbertas);
    Q_ControleParadaProducao.bind(QStringLiteral("ESTACAO_TRABALHO"), nomeTerminal);
    Q_ControleParadaProducao.Open();
    if (idParada.isValid())
        Q_ControleParadaProducao.Locate(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"), idParada);
}

void TF_ControleParadaProducao::exibeParada()
{
    // FormShow runs before exibindo_ is set, so the fields and grids are filled before the modal
    // loop starts.
    FormShow();
    exibindo_ = true;
    // Its destructor runs when execDialog returns or throws, so exibindo_ goes back to false and
    // the chronometer stops in both cases.
    struct Reset {
        TF_ControleParadaProducao *w;
        ~Reset()
        {
            w->exibindo_ = false;
            w->cronoTimer->stop();
        }
    } reset{this};
    execDialog(*this);
}

void TF_ControleParadaProducao::mostraCampos()
{
    lblOperador->setText(Q_ControleParadaProducao.FieldByName(QStringLiteral("OPERADOR")).toString());
    lblEstacao->setText(Q_ControleParadaProducao.FieldByName(QStringLiteral("DESCRICAO_ESTACAO_TRABALHO")).toString());
    lblLinha->setText(Q_ControleParadaProducao.FieldByName(QStringLiteral("DESCRICAO_LINHA_PRODUCAO")).toString());
    const QDateTime desde = Q_ControleParadaProducao.FieldByName(QStringLiteral("DATA_HORA_INICIO")).toDateTime();
    // A null start shows an empty text instead of a formatted date.
    lblParadoDesde->setText(desde.isValid() ? desde.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString());
}

void TF_ControleParadaProducao::FormShow()
{
    TF_Single_Form5::FormShow();
    mostraCampos();
    Q_CategoriaParada.setSql(QStringLiteral("SELECT C.ID_CATEGORIA_PARADA, C.DESCRICAO\n"
                                            "  FROM MERVO_PCP.CATEGORIA_PARADA C\n"
                                            " ORDER BY C.DESCRICAO"));
    Q_CategoriaParada.Open();
    QList<TileGrid::Tile> tiles;
    // Tile index equals record number; the click handlers rely on this when they call setRecNo
    // with the index.
    for (int i = 0; i < Q_CategoriaParada.RecordCount(); ++i)
        tiles.append({Q_CategoriaParada.value(i, QStringLiteral("ID_CATEGORIA_PARADA")),
                      Q_CategoriaParada.value(i, QStringLiteral("DESCRICAO")).toString()});
    DBCtrlGrid1->setTiles(tiles);
    // The first category is the current one: its reasons are shown, but nothing is chosen yet.
    Q_CategoriaParada.setRecNo(0);
    // abreMotivos binds the current category's id, and its setTiles redraws the reason grid.
    abreMotivos();
    vUltimaCategoriaParadaSelecionada = 0;
    vUltimoMotivoParadaSelecioado = 0;
    lblCronometro->setText(formataCronometro(0));
    // The server's time is read once; the chronometer then counts here, so a lost database
    // never stops the clock nor raises an error every second.
    cronoBaseSegundos_ = dataInicial.isValid() ? dataInicial.secsTo(DataHoraServidor()) : 0;
    cronoRelogio_.start();
    // Runs once here so the label shows the base value at once rather than a second later. For
    // example, a start of 10:00:00 read at a server time of 10:05:30 gives a base of 330 and shows
    // 00:05:30.
    cronoTimerTimer();
    cronoTimer->start();
}

void TF_ControleParadaProducao::abreMotivos()
{
    Q_MotivoParada.setSql(QStringLiteral("SELECT M.ID_CATEGORIA_PARADA_MOTIVO, M.DESCRICAO\n"
                                         "  FROM MERVO_PCP.CATEGORIA_PARADA_MOTIVO M\n"
                                         " WHERE M.ID_CATEGORIA_PARADA = CAST(:ID_CATEGORIA_PARADA AS bigint)\n"
                                         " ORDER BY M.DESCRICAO"));
    // Bound to the current category row, so the caller must position Q_CategoriaParada first.
    Q_MotivoParada.bind(QStringLiteral("ID_CATEGORIA_PARADA"),
                        Q_CategoriaParada.FieldByName(QStringLiteral("ID_CATEGORIA_PARADA")));
    Q_MotivoParada.Open();
    QList<TileGrid::Tile> tiles;
    for (int i = 0; i < Q_MotivoParada.RecordCount(); ++i)
        tiles.append({Q_MotivoParada.value(i, QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO")),
                      Q_MotivoParada.value(i, QStringLiteral("DESCRICAO")).toString()});
    DBCtrlGrid2->setTiles(tiles);
}

void TF_ControleParadaProducao::cronoTimerTimer()
{
    // Nothing is shown until there is a start and the local clock has been started by FormShow.
    if (!dataInicial.isValid() || !cronoRelogio_.isValid())
        return;
    // elapsed/1000 truncates: a base of 330 and 2750 ms elapsed give 332, shown as 00:05:32.
    lblCronometro->setText(formataCronometro(cronoBaseSegundos_ + cronoRelogio_.elapsed() / 1000));
}

QString TF_ControleParadaProducao::formataCronometro(qint64 seconds)
{
    // A negative count, for instance when the server clock is behind the stored start, shows as
    // 00:00:00.
    if (seconds < 0)
        seconds = 0;
    // Hours are not wrapped: 90061 s gives 25, then 1501 % 60 = 1, then 1, so the text is
    // 25:01:01.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void TF_ControleParadaProducao::DBCtrlGrid1Click(int index)
{
    if (index < 0 || index >= Q_CategoriaParada.RecordCount())
        return;
    Q_CategoriaParada.setRecNo(index);
    // This must come before the category is recorded. Its redraw resets only the reason, so the
    // reason must be picked again after each category.
    abreMotivos(); // the reasons of the category: their grid is drawn anew
    DBCtrlGrid1->flash(index);
    vUltimaCategoriaParadaSelecionada = Q_CategoriaParada.FieldByName(QStringLiteral("ID_CATEGORIA_PARADA")).toDouble();
}

void TF_ControleParadaProducao::DBCtrlGrid2Click(int index)
{
    if (index < 0 || index >= Q_MotivoParada.RecordCount())
        return;
    Q_MotivoParada.setRecNo(index);
    DBCtrlGrid2->flash(index);
    // Only the reason is set here. A reason picked from the first category's list without tapping
    // a category leaves the category at 0, and closing is refused.
    vUltimoMotivoParadaSelecioado = Q_MotivoParada.FieldByName(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO")).toDouble();
}

bool TF_ControleParadaProducao::FormCloseQuery()
{
    // Both choices are required, and a scroll or tile reload resets them, so the check reflects
    // what is highlighted now.
    if (vUltimaCategoriaParadaSelecionada == 0 || vUltimoMotivoParadaSelecioado == 0) {
        warningBox(tr("Aviso"), tr("ATENÇÃO! É obrigatório informar o motivo da parada!"));
        return false;
    }
    try {
        // The end time is the server's time. The reason id is cast to qint64, so 7.0 binds as 7.
        gravaParada(timestampText(DataHoraServidor()), qint64(vUltimoMotivoParadaSelecioado));
        cronoTimer->stop();
    } catch (const std::exception &) {
        presenter().messageBox(BoxKind::Error, tr("Erro"), tr("Erro ao gravar o motivo da parada!"),
                               {DialogButton::Ok});
    }
    // True is returned even when saving failed. The window then closes, and the stop, still
    // without an end, is found again by the next gerenciarParada.
    return true;
}

void TF_ControleParadaProducao::gravaParada(const QVariant &dataHoraFinal, const QVariant &idMotivo)
{
    // Every value except the end time and the reason is taken from the current row, so that row
    // must be the stop being shown.
    SqlQuery(QStringLiteral("UPDATE MERVO_PCP.CONTROLE_PARADA_PRODUCAO\n"
                            "   SET OPERADOR = :OPERADOR,\n"
                            "       DATA_HORA_FINAL = CAST(:DATA_HORA_FINAL AS timestamp),\n"
                            "       ID_CATEGORIA_PARADA_MOTIVO = CAST(:ID_CATEGORIA_PARADA_MOTIVO AS bigint)\n"
                            " WHERE ID_CONTROLE_PARADA_PRODUCAO = CAST(:ID_CONTROLE_PARADA_PRODUCAO AS bigint)"))
        .bind(QStringLiteral("OPERADOR"), Q_ControleParadaProducao.FieldByName(QStringLiteral("OPERADOR")))
        .bind(QStringLiteral("DATA_HORA_FINAL"), dataHoraFinal)
        .bind(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO"), idMotivo)
        .bind(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"),
              Q_ControleParadaProducao.FieldByName(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO")))
        .exec();
}

// Closing runs FormCloseQuery first (the window stays open without a reason).
void TF_ControleParadaProducao::B_VoltarClick() { done(QDialog::Rejected); }

void TF_ControleParadaProducao::B_LogoffClick()
{
    // Nothing of the stop is pending: it was saved when it was recorded.
    if (presenter().messageBox(BoxKind::Question, tr("Confirmação"), tr("Confirma o Logoff da Aplicação?"),
                               {DialogButton::Yes, DialogButton::No}) != DialogButton::Yes)
        return;
    // The stop stays open and is shown again at the next start.
    cronoTimer->stop();
    // endApplication returns to this point, so the modal loop is still ended explicitly below.
    endApplication();
    QDialog::done(QDialog::Rejected); // without the closing rule: the stop stays open
}

} // namespace mervo
