// The stop control: idle interval and activity watch, recording a stop, the reason tiles and
// their choice rule, closing, a stop left open by an earlier run, and the logoff.

#include "production/activity_watch.h"
#include "production/order_list.h"
#include "production/stop_control.h"
#include "db/sql_query.h"
#include "production/tile_grid.h"
#include "production/timer_recovery.h"
#include "tests/production/production_fixture.h"

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimerEvent>
#include <QToolButton>

using namespace mervo;
using namespace mervo::test;

namespace {

// Spins the event loop in slices of at most 50 ms until the condition holds and returns false once
// the deadline passes; the tile repaints and scroll ranges checked with it settle through queued
// events.
template <typename Condition>
bool waitFor(Condition condition, int milliseconds = 5000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

class StopControlTest : public ProductionTest {
protected:
    // A weighing of today at BALANCA01 is what makes the order's planning table the active one for
    // the stop control; order 5001 leads to table 1001, as the idle test's row shows.
    void weighToday(qint64 order = 5001)
    {
        exec(QStringLiteral("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
                            "nome_terminal, data_movimento) "
                            "VALUES (nextval('mervo_pec.sq_pesagem_desossa'), %1, 1, 10, 'BALANCA01', localtimestamp)")
                 .arg(order));
    }
    // The condition is appended as raw SQL to the WHERE clause; the default counts every stop row.
    int stops(const QString &condition = QStringLiteral("true"))
    {
        return scalar(QStringLiteral("SELECT count(*) FROM mervo_pcp.controle_parada_producao WHERE ") + condition).toInt();
    }
    // Chooses a category and one of its reasons by their descriptions, as the operator clicks.
    static void choose(TF_ControleParadaProducao &w, const QString &category, const QString &reason)
    {
        // An ASSERT failure here returns only from this helper, and the caller goes on.
        ASSERT_TRUE(w.Q_CategoriaParada.Locate(QStringLiteral("DESCRICAO"), category));
        w.DBCtrlGrid1Click(w.Q_CategoriaParada.RecNo());
        ASSERT_TRUE(w.Q_MotivoParada.Locate(QStringLiteral("DESCRICAO"), reason));
        w.DBCtrlGrid2Click(w.Q_MotivoParada.RecNo());
    }
};

// One parameter row: the minutes value is written into the parameters as SQL text, so NULL and
// negative numbers can be tried.
struct IdleCase {
    const char *minutes; // TEMPO_OCIOSO_CTRL_PARADAS as SQL
    int interval;        // ms
};

class IdleIntervalTest : public StopControlTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleIntervalTest, IdleIntervalComesFromTheParameters)
{
    // The cases show the rule: zero, negative or NULL minutes give 30000 ms, otherwise minutes
    // times 60000 (2 gives 120000).
    exec(QStringLiteral("UPDATE mervo_pcp.parametros SET tempo_ocioso_ctrl_paradas = %1").arg(QLatin1String(GetParam().minutes)));
    TF_ControleParadaProducao w;
    w.gerenciarParada(TPrograma::EntradaProducao, 1);
    EXPECT_EQ(w.intervaloOcioso, GetParam().interval);
    EXPECT_EQ(w.TimerOcioso->interval(), GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(Minutes, IdleIntervalTest,
                         ::testing::Values(IdleCase{"0", 30000}, IdleCase{"-3", 30000}, IdleCase{"NULL", 30000},
                                           IdleCase{"2", 120000}, IdleCase{"5", 300000}));

TEST_F(StopControlTest, IdleTerminalRecordsAStopFromWhenActivityCeased)
{
    exec(QStringLiteral("UPDATE mervo_pcp.parametros SET tempo_ocioso_ctrl_paradas = 2"));
    weighToday();
    TF_ControleParadaProducao w;
    w.gerenciarParada(TPrograma::EntradaProducao, 1);
    ManualTimer *idle = manual(w.TimerOcioso);
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(ui_->empty());

    w.AplicacaoOciosa();
    EXPECT_TRUE(idle->isActive());
    // One millisecond short of the two-minute interval, so nothing fires and no stop is written.
    idle->advance(119999);
    EXPECT_EQ(stops(), 0);

    // A key press anywhere in the application is work: the timer stops.
    QWidget anyWindow;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&anyWindow, &key);
    EXPECT_FALSE(idle->isActive());
    // Timer events are not.
    w.AplicacaoOciosa();
    // A timer event with id 1 sent to any widget must not count as activity, so the idle timer
    // started again above stays active.
    QTimerEvent tick(1);
    QCoreApplication::sendEvent(&anyWindow, &tick);
    EXPECT_TRUE(idle->isActive());
    // The station's activity signal is.
    postaMensagemAtividade(&anyWindow);
    QCoreApplication::sendPostedEvents(&anyWindow);
    EXPECT_FALSE(idle->isActive());

    w.AplicacaoOciosa();
    QDateTime serverWhenFired;
    // The presenter runs this handler when the stop window is presented; its return value becomes
    // the dialog's result.
    ui_->onDialog([&](QDialog &dialog) {
        auto &stop = dynamic_cast<TF_ControleParadaProducao &>(dialog);
        EXPECT_TRUE(stop.exibindo());
        // While the window shows, the idle timer records nothing more.
        stop.AplicacaoOciosa();
        manual(stop.TimerOcioso)->advance(120000);
        EXPECT_EQ(ui_->items().size(), 1);
        EXPECT_EQ(stop.lblLinha->text(), QStringLiteral("Desossa Bovinos"));
        EXPECT_EQ(stop.lblEstacao->text(), QStringLiteral("Desossa - Balança 1"));
        EXPECT_EQ(stop.lblOperador->text(), QStringLiteral("POSTGRES"));
        // The chronometer starts near two minutes because the stop is dated from when activity
        // ceased, one interval before the timer fired.
        EXPECT_TRUE(stop.lblCronometro->text().startsWith(QStringLiteral("00:02:0"))) << stop.lblCronometro->text().toStdString();
        choose(stop, QStringLiteral("Manutenção"), QStringLiteral("Esteira parada"));
        stop.B_Voltar->click();
        return stop.result();
    });
    // Server time just before the firing; the stop's start must lie about 120 s before it, and the
    // 118 to 122 bounds leave room for clock steps.
    serverWhenFired = scalar(QStringLiteral("SELECT localtimestamp(0)")).toDateTime();
    idle->advance(120000);

    ASSERT_EQ(stops(), 1);
    QSqlQuery row(db_->connection());
    ASSERT_TRUE(row.exec(QStringLiteral("SELECT id_linha_producao, id_tabela_pcp, estacao_trabalho, data_hora_inicio, operador, "
                                        "origem_parada, data_hora_final, id_categoria_parada_motivo "
                                        "FROM mervo_pcp.controle_parada_producao")));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toInt(), 1);
    EXPECT_EQ(row.value(1).toInt(), 1001);
    EXPECT_EQ(row.value(2).toString(), QStringLiteral("BALANCA01"));
    const qint64 startedBefore = row.value(3).toDateTime().secsTo(serverWhenFired);
    EXPECT_GE(startedBefore, 118);
    EXPECT_LE(startedBefore, 122);
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("POSTGRES"));
    // Origin 0 goes with the entry program; the output-program test expects 1.
    EXPECT_EQ(row.value(5).toInt(), 0);
    EXPECT_FALSE(row.value(6).isNull());
    EXPECT_EQ(row.value(7).toInt(), 2); // "Esteira parada"
    // Closing the window stops the chronometer.
    EXPECT_FALSE(w.cronoTimer->isActive());
}

TEST_F(StopControlTest, WithoutAnActiveOrderNothingIsRecorded)
{
    // A weighing of another day: no order worked today.
    exec(QStringLiteral("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
                        "nome_terminal, data_movimento) VALUES (1, 5001, 1, 10, 'BALANCA01', localtimestamp - interval '2 days')"));
    TF_ControleParadaProducao w;
    w.gerenciarParada(TPrograma::EntradaProducao, 1);
    w.AplicacaoOciosa();
    // Advancing by exactly one interval fires the idle timer once; without an order worked today
    // it records nothing and shows nothing.
    manual(w.TimerOcioso)->advance(w.intervaloOcioso);
    EXPECT_TRUE(ui_->empty()); // silently
    EXPECT_EQ(stops(), 0);

    // A stop asked for explicitly with no planning table warns instead of failing silently.
    w.setIdTabelaPCP(0);
    w.ativaParadaProducao();
    ASSERT_EQ(ui_->items().size(), 1);
    EXPECT_EQ(ui_->last().boxKind, BoxKind::Warning);
    EXPECT_EQ(ui_->last().text, QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa."));
    EXPECT_EQ(stops(), 0);
}

TEST_F(StopControlTest, StopButtonOfTheOrderListRecordsAStopForTheCurrentPlanningTable)
{
    // The table was weighed at this terminal yesterday: a stop asked for it is booked on it.
    exec(QStringLiteral("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
                        "nome_terminal, data_movimento) VALUES (1, 5003, 1, 10, 'BALANCA01', localtimestamp - interval '1 day')"));
    TF_PesagemDesossa list;
    list.FormShow();
    ASSERT_TRUE(list.usandoControleParadas());
    ASSERT_TRUE(list.Q_PesagemDesossa.Locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 5001));
    list.selecionaOrdem(list.Q_PesagemDesossa.RecNo());
    ui_->clear();
    // Order 5001's table 1001 has no weighing at this terminal, so the stop button only warns.
    list.btnParar->click(); // table 1001: never weighed here
    EXPECT_EQ(ui_->last().text, QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa."));

    ASSERT_TRUE(list.Q_PesagemDesossa.Locate(QStringLiteral("ID_ORDEM_PRODUCAO"), 5004));
    list.selecionaOrdem(list.Q_PesagemDesossa.RecNo());
    ui_->clear();
    ui_->onDialog([](QDialog &dialog) {
        auto &stop = dynamic_cast<TF_ControleParadaProducao &>(dialog);
        choose(stop, QStringLiteral("Pessoal"), QStringLiteral("Troca de turno"));
        stop.B_Voltar->click();
        return stop.result();
    });
    list.btnParar->click();
    EXPECT_EQ(ui_->last().dialogClass, QStringLiteral("mervo::TF_ControleParadaProducao"));
    // The stop lands on table 1002, the one the comment above says was weighed here yesterday;
    // reason 8 is "Troca de turno", and a set final time shows the window was closed.
    EXPECT_EQ(stops(QStringLiteral("id_tabela_pcp = 1002 AND id_categoria_parada_motivo = 8 AND data_hora_final IS NOT NULL")), 1);
}

TEST_F(StopControlTest, StopCannotBeClosedWithoutCategoryAndReason)
{
    weighToday();
    TF_ControleParadaProducao w;
    w.gerenciarParada(TPrograma::EntradaProducao, 1);
    ui_->onDialog([this](QDialog &dialog) {
        auto &stop = dynamic_cast<TF_ControleParadaProducao &>(dialog);
        // Four category tiles, with the first one, "Falta de matéria-prima", current and its two
        // reasons drawn.
        EXPECT_EQ(stop.DBCtrlGrid1->count(), 4);
        EXPECT_EQ(stop.Q_CategoriaParada.FieldByName(QStringLiteral("DESCRICAO")).toString(),
                  QStringLiteral("Falta de matéria-prima"));
        EXPECT_EQ(stop.DBCtrlGrid2->count(), 2); // the first category's reasons
        EXPECT_TRUE(stop.cronoTimer->isActive());
        // Each refusal adds exactly one warning box and leaves the one stop row open.
        const auto refuse = [&] {
            const int before = int(ui_->items().size());
            stop.B_VoltarClick();
            EXPECT_EQ(ui_->items().size(), before + 1);
            EXPECT_EQ(ui_->last().text, QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!"));
            EXPECT_EQ(stops(QStringLiteral("data_hora_final IS NULL")), 1);
        };
        refuse(); // nothing chosen
        EXPECT_TRUE(stop.Q_CategoriaParada.Locate(QStringLiteral("DESCRICAO"), QStringLiteral("Qualidade")));
        stop.DBCtrlGrid1Click(stop.Q_CategoriaParada.RecNo());
        refuse(); // category only
        // Choosing reason 0 and then clicking a category again redraws the reasons, so the close
        // is refused once more.
        stop.DBCtrlGrid2Click(0);
        // A new category draws its reasons anew: the reason chosen before no longer counts.
        stop.DBCtrlGrid1Click(0);
        refuse();
        choose(stop, QStringLiteral("Qualidade"), QStringLiteral("Inspeção do SIF"));
        stop.B_VoltarClick();
        return stop.result();
    });
    w.ativaParadaProducao();
    // Reason 6 is "Inspeção do SIF", chosen just before the close.
    EXPECT_EQ(stops(QStringLiteral("data_hora_final IS NOT NULL AND id_categoria_parada_motivo = 6")), 1);
}

TEST_F(StopControlTest, ScrollingTheReasonTilesClearsTheReasonChoice)
{
    weighToday();
    // Forty more reasons in category 1, ids 101 to 140, bring "Manutenção" to 43 tiles, enough to
    // need a scroll bar.
    exec(QStringLiteral("INSERT INTO mervo_pcp.categoria_parada_motivo (id_categoria_parada_motivo, id_categoria_parada, descricao) "
                        "SELECT 100 + n, 1, 'Motivo ' || lpad(n::text, 2, '0') FROM generate_series(1, 40) n"));
    // A 1 ms flash lets the chosen color show almost at once; the usual 150 is put back after the
    // window closes.
    TileGrid::flashMilliseconds = 1;
    TF_ControleParadaProducao w;
    w.gerenciarParada(TPrograma::EntradaProducao, 1);
    ui_->onDialog([this](QDialog &dialog) {
        auto &stop = dynamic_cast<TF_ControleParadaProducao &>(dialog);
        stop.show();
        EXPECT_TRUE(stop.Q_CategoriaParada.Locate(QStringLiteral("DESCRICAO"), QStringLiteral("Manutenção")));
        QTest::mouseClick(stop.DBCtrlGrid1->tile(stop.Q_CategoriaParada.RecNo()), Qt::LeftButton);
        // With the wrong tile count the handler returns Rejected, so the window closes without a
        // reason being recorded.
        if (stop.DBCtrlGrid2->count() != 43) {
            ADD_FAILURE() << "reasons of the category: " << stop.DBCtrlGrid2->count();
            return int(QDialog::Rejected);
        }
        QScrollBar *scroll = stop.DBCtrlGrid2->verticalScrollBar();
        // The scroll range is only known after layout, hence the wait before scrolling.
        EXPECT_TRUE(waitFor([&] { return scroll->maximum() > 0; }));
        QTest::mouseClick(stop.DBCtrlGrid2->tile(1), Qt::LeftButton);
        EXPECT_NE(stop.vUltimoMotivoParadaSelecioado, 0);
        EXPECT_TRUE(waitFor([&] { return stop.DBCtrlGrid2->tile(1)->color() == TileGrid::chosenColor(); }));

        // Scrolling the reason tiles clears the reason choice and its color, but keeps the
        // category choice, so a close is refused until a reason is chosen again.
        scroll->setValue(scroll->maximum());
        EXPECT_EQ(stop.vUltimoMotivoParadaSelecioado, 0);
        EXPECT_EQ(stop.DBCtrlGrid2->tile(1)->color(), TileGrid::restingColor());
        EXPECT_NE(stop.vUltimaCategoriaParadaSelecionada, 0); // the other grid keeps its choice
        stop.B_VoltarClick();
        EXPECT_EQ(ui_->last().text, QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!"));

        // Tile 42 is the last of the 43 reasons, reachable now that the grid is scrolled to the
        // end.
        QTest::mouseClick(stop.DBCtrlGrid2->tile(42), Qt::LeftButton);
        stop.B_VoltarClick();
        return stop.result();
    });
    w.ativaParadaProducao();
    TileGrid::flashMilliseconds = 150;
    EXPECT_EQ(stops(QStringLiteral("data_hora_final IS NOT NULL")), 1);
}

TEST_F(StopControlTest, StopLeftOpenByAnEarlierRunIsShownWhenTheOrderListOpens)
{
    // A stop from 2020 left open by another operator, with no final time, stands for an earlier
    // run that never closed it.
    exec(QStringLiteral("INSERT INTO mervo_pcp.controle_parada_producao (id_controle_parada_producao, id_linha_producao, "
                        "id_tabela_pcp, estacao_trabalho, data_hora_inicio, operador, origem_parada) "
                        "VALUES (900, 1, 1001, 'BALANCA01', timestamp '2020-01-02 03:04:05', 'OUTRO', 0)"));
    bool shown = false;
    ui_->onDialog([&](QDialog &dialog) {
        auto &stop = dynamic_cast<TF_ControleParadaProducao &>(dialog);
        shown = true;
        EXPECT_EQ(stop.dataInicial, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
        // The start is shown as day/month/year with seconds.
        EXPECT_EQ(stop.lblParadoDesde->text(), QStringLiteral("02/01/2020 03:04:05"));
        // The operator now at the terminal takes the stop over.
        EXPECT_EQ(stop.lblOperador->text(), QStringLiteral("POSTGRES"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT operador FROM mervo_pcp.controle_parada_producao")).toString(),
                  QStringLiteral("POSTGRES"));
        // Hours are not wrapped at 24, so a stop open since 2020 shows more than a year's worth of
        // hours.
        const qint64 hours = stop.lblCronometro->text().section(QLatin1Char(':'), 0, 0).toLongLong();
        EXPECT_GT(hours, 24 * 365);
        EXPECT_EQ(stop.vUltimaCategoriaParadaSelecionada, 0);
        choose(stop, QStringLiteral("Manutenção"), QStringLiteral("Balança com defeito"));
        stop.B_VoltarClick();
        return stop.result();
    });
    TF_PesagemDesossa list;
    list.FormShow();
    EXPECT_TRUE(shown);
    // Reason 3 is "Balança com defeito"; the old row 900 is closed instead of a new one being
    // added.
    EXPECT_EQ(stops(QStringLiteral("id_controle_parada_producao = 900 AND id_categoria_parada_motivo = 3 "
                                   "AND data_hora_final IS NOT NULL")),
              1);
}

TEST_F(StopControlTest, LogoffEndsOnlyThisApplicationAndLeavesTheStopOpen)
{
    weighToday();
    int terminated = 0;
    // The terminator is swapped for a counter so a confirmed logoff does not end the test process;
    // the previous one is restored at the end.
    ApplicationTerminator previous = setApplicationTerminator([&] { ++terminated; });
    TF_ControleParadaProducao w;
    w.gerenciarParada(TPrograma::EntradaProducao, 1);
    ui_->onDialog([&](QDialog &dialog) {
        auto &stop = dynamic_cast<TF_ControleParadaProducao &>(dialog);
        // The answer is queued before the click, so the confirmation box takes it; No leaves the
        // application running.
        ui_->answer(DialogButton::No);
        stop.B_Logoff->click();
        EXPECT_EQ(ui_->last().text, QStringLiteral("Confirma o Logoff da Aplicação?"));
        EXPECT_EQ(terminated, 0);
        ui_->answer(DialogButton::Yes);
        stop.B_Logoff->click();
        EXPECT_EQ(terminated, 1);
        return stop.result();
    });
    w.ativaParadaProducao();
    setApplicationTerminator(std::move(previous));
    // Logging off does not close the stop: its final time stays null.
    EXPECT_EQ(stops(QStringLiteral("data_hora_final IS NULL")), 1);
}

TEST_F(StopControlTest, OutputProgramFindsTheOrderByTodaysEntryLotsAndRecordsOriginOne)
{
    // For the output program, today's entry lot at this terminal points to table 1002, with no
    // weighing needed.
    exec(QStringLiteral("INSERT INTO mervo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, id_tabela_pcp, "
                        "nome_terminal) VALUES (1, '00000001001', current_date, 1002, 'BALANCA01')"));
    TF_ControleParadaProducao w;
    w.gerenciarParada(TPrograma::SaidaProducao, 1);
    ui_->onDialog([](QDialog &dialog) {
        auto &stop = dynamic_cast<TF_ControleParadaProducao &>(dialog);
        choose(stop, QStringLiteral("Pessoal"), QStringLiteral("Intervalo de refeição"));
        stop.B_VoltarClick();
        return stop.result();
    });
    w.ativaParadaProducao();
    EXPECT_EQ(stops(QStringLiteral("origem_parada = 1 AND id_tabela_pcp = 1002")), 1);
}

TEST(StopChronometer, ElapsedTimeAsHoursMinutesSeconds)
{
    // Whole seconds as hours, minutes and seconds: 3661 gives 01:01:01, hours go past 24, and
    // negative values show as zero.
    EXPECT_EQ(TF_ControleParadaProducao::formataCronometro(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(TF_ControleParadaProducao::formataCronometro(3661), QStringLiteral("01:01:01"));
    EXPECT_EQ(TF_ControleParadaProducao::formataCronometro(25 * 3600 + 59), QStringLiteral("25:00:59"));
    EXPECT_EQ(TF_ControleParadaProducao::formataCronometro(-5), QStringLiteral("00:00:00"));
}

TEST(ActivityWatchTest, IdleEventLoopAndInputAreReported)
{
    ActivityWatch watch;
    watch.install();
    QSignalSpy idle(&watch, &ActivityWatch::idle);
    QSignalSpy activity(&watch, &ActivityWatch::activity);
    // The event loop waits for events: idle.
    EXPECT_TRUE(idle.wait(5000));

    QWidget target;
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent middle(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::MiddleButton, Qt::MiddleButton,
                       Qt::NoModifier);
    // A middle-button press is not counted as activity; a left-button press is.
    QCoreApplication::sendEvent(&target, &middle);
    EXPECT_EQ(activity.count(), 0);
    QCoreApplication::sendEvent(&target, &left);
    EXPECT_GE(activity.count(), 1);

    // After remove the watch no longer sees events, so the same left click reports nothing.
    watch.remove();
    activity.clear();
    QCoreApplication::sendEvent(&target, &left);
    EXPECT_EQ(activity.count(), 0);
}

} // namespace

// --- a lost database ---------------------------------------------------------------------------

namespace {

class LostDatabaseTest : public StopControlTest {
protected:
    void TearDown() override
    {
        // The database is opened to connections again before the base teardown, so that teardown
        // is not left facing a database that refuses them.
        serverBack();
        StopControlTest::TearDown();
    }
    // Ends the module's session on the server as a lost network does: its backend is terminated
    // from a superuser connection of its own (the shared test cluster keeps running). While the
    // server "stays down" the database refuses new connections, so the module's reopening fails.
    // `reportLoss`: a statement meets the loss first (the one report of it).
    void dropModuleConnection(bool serverStaysDown = true, bool reportLoss = true)
    {
        // SqlQuery::scalar runs on the module's connection, so this is the backend that is ended,
        // not the fixture's own connection.
        const qint64 pid = SqlQuery::scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        // Connections are refused before the backend is ended, so the module's reconnect attempt
        // fails as well.
        if (serverStaysDown)
            TestCluster::adminExec(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(db_->name()));
        TestCluster::adminExec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        if (reportLoss) {
            // An ASSERT failure here returns only from this helper.
            ASSERT_ANY_THROW(SqlQuery::scalar(QStringLiteral("SELECT 1")));
        }
    }
    // The server accepts connections again; the module's next statement reopens its own.
    void serverBack()
    {
        TestCluster::adminExec(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS true").arg(db_->name()));
    }
    // Only message boxes count; dialogs presented through the presenter do not.
    int errorBoxes() const { return int(ui_->items(PresentedItem::Kind::MessageBox).size()); }
    // Idle moments of the terminal, each long enough for the idle timer to fire.
    static void idleCycles(TF_ControleParadaProducao &w, int cycles)
    {
        // Each cycle starts the idle timer and advances it by one full interval, so it fires once
        // if it is running.
        for (int i = 0; i < cycles; ++i) {
            w.AplicacaoOciosa();
            manual(w.TimerOcioso)->advance(w.intervaloOcioso);
        }
    }
};

} // namespace

TEST_F(LostDatabaseTest, OpenStopKeepsCountingWithoutAnErrorPerSecond)
{
    weighToday();
    TF_ControleParadaProducao w;
    w.gerenciarParada(TPrograma::EntradaProducao, 1);
    QString before, after;
    ui_->onDialog([&](QDialog &dialog) {
        auto &stop = dynamic_cast<TF_ControleParadaProducao &>(dialog);
        before = stop.lblCronometro->text();
        dropModuleConnection();
        // Ten ticks with the server gone: the chronometer keeps counting locally and raises no
        // error box.
        manual(stop.cronoTimer)->advance(10000); // ten ticks with the server gone
        after = stop.lblCronometro->text();
        EXPECT_TRUE(stop.cronoTimer->isActive());
        // Returning Rejected closes the window without recording a reason.
        return int(QDialog::Rejected);
    });
    w.ativaParadaProducao();
    EXPECT_EQ(errorBoxes(), 0);
    EXPECT_TRUE(before.startsWith(QStringLiteral("00:00:0"))) << before.toStdString();
    EXPECT_TRUE(after.startsWith(QStringLiteral("00:00:"))) << after.toStdString();
}

TEST_F(LostDatabaseTest, IdleTimerReportsOnceThenWaitsForTheServerAndResumes)
{
    TF_ControleParadaProducao w;
    w.gerenciarParada(TPrograma::EntradaProducao, 1);
    dropModuleConnection();

    idleCycles(w, 3);
    // Three idle periods during one outage give a single error box; the recovery pauses the idle
    // timer after the first.
    ASSERT_EQ(errorBoxes(), 1); // one box for the outage, not one per idle period
    EXPECT_EQ(ui_->last().boxKind, BoxKind::Error);
    EXPECT_TRUE(w.recuperacaoOcioso->paused());
    EXPECT_FALSE(w.TimerOcioso->isActive());

    // The probe keeps asking at its slower pace, silently.
    manual(w.recuperacaoOcioso->probe())->advance(3 * TimerRecovery::kProbeIntervalMs);
    EXPECT_EQ(errorBoxes(), 1);
    EXPECT_TRUE(w.recuperacaoOcioso->paused());

    serverBack();
    // Once the server accepts connections, one probe interval is enough for the probe to succeed,
    // restart the idle timer and stop itself.
    manual(w.recuperacaoOcioso->probe())->advance(TimerRecovery::kProbeIntervalMs);
    EXPECT_FALSE(w.recuperacaoOcioso->paused());
    EXPECT_TRUE(w.TimerOcioso->isActive());
    EXPECT_FALSE(w.recuperacaoOcioso->probe()->isActive());

    // Working again: an idle period without an active order passes silently, as before the loss.
    idleCycles(w, 1);
    EXPECT_EQ(errorBoxes(), 1);
    // A new loss is a new cause: reported once more.
    dropModuleConnection();
    // After recovery, a second loss is a new outage and gets its own box.
    idleCycles(w, 2);
    EXPECT_EQ(errorBoxes(), 2);
}

TEST_F(LostDatabaseTest, IdleTimerRecoversThroughTheModulesReconnection)
{
    TF_ControleParadaProducao w;
    w.gerenciarParada(TPrograma::EntradaProducao, 1);
    // The server stays up and no statement meets the loss first, so the idle cycle runs into it
    // and reports it; the probe then succeeds through the module's own reconnection.
    dropModuleConnection(false, false);
    idleCycles(w, 1);
    ASSERT_EQ(errorBoxes(), 1);
    // No help from the test: the module's own reconnection lets the probe succeed.
    manual(w.recuperacaoOcioso->probe())->advance(TimerRecovery::kProbeIntervalMs);
    EXPECT_FALSE(w.recuperacaoOcioso->paused());
    EXPECT_TRUE(w.TimerOcioso->isActive());
}

TEST_F(StopControlTest, TerminalNamesMatchWithoutRegardToCase)
{
    // Rows written by other programs with the terminal's name in another case.
    exec(QStringLiteral("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
                        "nome_terminal, data_movimento) VALUES (1, 5001, 1, 10, 'Balanca01', localtimestamp)"));
    exec(QStringLiteral("INSERT INTO mervo_pcp.controle_parada_producao (id_controle_parada_producao, id_linha_producao, "
                        "id_tabela_pcp, estacao_trabalho, data_hora_inicio, operador, origem_parada) "
                        "VALUES (900, 1, 1001, 'balanca01', localtimestamp - interval '1 hour', 'OUTRO', 0)"));
    TF_ControleParadaProducao w;
    int shown = 0;
    const auto close = [&](QDialog &dialog) {
        auto &stop = dynamic_cast<TF_ControleParadaProducao &>(dialog);
        ++shown;
        choose(stop, QStringLiteral("Pessoal"), QStringLiteral("Troca de turno"));
        stop.B_Voltar->click();
        return stop.result();
    };
    // The first handler serves the stop left open under the name "balanca01", shown as soon as the
    // control starts.
    ui_->onDialog(close); // the stop left open shows at once
    w.gerenciarParada(TPrograma::EntradaProducao, 1);
    EXPECT_EQ(shown, 1);
    // The second serves the new stop, made possible by the "Balanca01" weighing; both rows end
    // closed.
    ui_->onDialog(close); // the weighing of this terminal makes its order the active one
    w.ativaParadaProducao();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(stops(QStringLiteral("data_hora_final IS NOT NULL")), 2);
}
