// A shift at the station window as the operator lives it, with the scale simulator on a real
// socket: weighing opened with F1, a settled load booked on its own, a load above the product's
// range stopped at the weighing message window, and a typed weight confirmed with F5.

#include "db/sql_query.h"
#include "station/window/station_window.h"
#include "tests/peripherals/device_fixtures.h"
#include "tests/station/station_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace mervo::test {
namespace {

constexpr qint64 kOrdem = 5002; // line 1 (scale mode), Peito sem osso
const QString S(const char *text) { return QString::fromUtf8(text); }

class WeighingWalkthroughTest : public StationTest {
protected:
    WeighingWalkthroughTest() { demoCompleto_ = true; }

    void SetUp() override
    {
        StationTest::SetUp();
        // The operator works in the demo's first room, as the demo operator does.
        exec(S("INSERT INTO mervo_pcp.local_producao_usuario (id_local_producao, usuario, id_parametros) "
               "VALUES (1, upper(session_user), 1)"));
    }

    // The scale's next behaviour, as the simulator's profile script.
    static void balanca(ScaleProcess &scale, const char *perfil)
    {
        scale.process().write(QByteArray("period 50; ") + perfil + '\n');
    }

    int pesagens() const
    {
        return SqlQuery::scalar(S("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem))
            .toInt();
    }
};

TEST_F(WeighingWalkthroughTest, AShiftAtTheStation)
{
    // The demo terminal as the demo comes: its serial reader (COM5) and its network scale open.
    ASSERT_EQ(SqlQuery::scalar(S("SELECT terminal_sem_porta_serial FROM mervo_pcp.parametro_balanca "
                                 "WHERE estacao = 'BALANCA01' AND codigo_empresa = 1"))
                  .toInt(),
              0);
    PtyPair leitor;
    PortMapScope portas({{S("COM5"), leitor.slavePath()}});
    DeviceOpenWatch aberturas;
    aberturas.watch(leitor.slavePath());
    ScaleProcess scale({S("--tcp"), S("127.0.0.1:0"), S("--protocol"), S("generic"), S("--weight"), S("0"), S("--period"),
                        S("50"), S("--stdin-control")});
    ASSERT_TRUE(scale.started());
    exec(S("UPDATE mervo_pcp.parametro_balanca_item SET ip_porta = %1 WHERE id_parametro_balanca = 1").arg(scale.tcpPort()));

    TF_PesagemDesossaDetalhe window(ordem(kOrdem));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    SessaoEstacao &s = window.sessao();
    ASSERT_EQ(s.formaEntrada(), kFormaBalanca);
    ASSERT_TRUE(s.balancaAberta()) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_EQ(aberturas.opened(), QStringList{leitor.slavePath()});
    s.PlayerOKHabilitado = s.PlayerErroHabilitado = true;
    EXPECT_TRUE(ui_->empty()) << qPrintable(ui_->texts().join(u'|'));
    // The product: the order's own, typed again.
    window.Edit3->selectAll();
    QTest::keyClicks(window.Edit3, S("2002"));
    QTest::keyClick(window.Edit3, Qt::Key_Tab);
    const int antes = pesagens();
    const double pesoAntes = s.Q_Total.FieldByName(S("PESO_REGISTRADO_OP")).toDouble();

    // F1, then a box put on the scale: once it settles it is booked, newest first in the list.
    EXPECT_EQ(s.controles.textoDe(S("Label13")), S("Peito sem osso"));
    EXPECT_TRUE(ui_->empty()) << qPrintable(ui_->texts().join(u'|'));
    press(window, Qt::Key_F1);
    ASSERT_TRUE(s.Pesando) << qPrintable(ui_->texts().join(u'|'));
    balanca(scale, "load 12.5 300; weight 12.5");
    ASSERT_TRUE(waitUntil([&] { return pesagens() == antes + 1; }, 15000)) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_TRUE(waitUntil([&] { return window.Label28->isVisible(); }));
    const double liquido = SqlQuery::scalar(S("SELECT peso FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1 "
                                              "ORDER BY numero DESC LIMIT 1")
                                                .arg(kOrdem))
                               .toDouble();
    EXPECT_DOUBLE_EQ(liquido, 9.2); // less the trolley's 3.3 kg
    EXPECT_DOUBLE_EQ(s.Q_Principal.FieldByName(S("PESO")).toDouble(), liquido);
    EXPECT_DOUBLE_EQ(s.Q_Total.FieldByName(S("PESO_REGISTRADO_OP")).toDouble(), pesoAntes + liquido);
    EXPECT_EQ(tons(s), QStringList{S("ok")});
    // "Peso Confirmado!" goes with the 3-second timer.
    EXPECT_TRUE(s.Timer1.isActive());
    EXPECT_EQ(s.Timer1.interval(), 3000);

    // The box taken off, a heavier one put on: above the range, the operator cancels at the
    // weighing message window, which logs why nothing was booked.
    ui_->onMensagemPesagem({AcaoMensagemPesagem{AcaoMensagemPesagem::Tipo::Cancelar, false, QString()}});
    balanca(scale, "remove 400; weight 0");
    ASSERT_TRUE(waitUntil([&] { return s.Nova_Pesagem; }, 15000));
    balanca(scale, "load 21.34 300; weight 21.34");
    ASSERT_TRUE(waitUntil([&] { return !ui_->items(PresentedItem::Kind::MensagemPesagem).isEmpty(); }, 15000));
    EXPECT_EQ(ui_->items(PresentedItem::Kind::MensagemPesagem).first().text,
              S("Peso Inválido !!! 18.04 acima do peso máximo 18.00"));
    EXPECT_EQ(pesagens(), antes + 1);
    const QString log = SqlQuery::scalar(S("SELECT descricao FROM mervo_pec.pesagem_desossa_log WHERE id_ordem_producao = %1 "
                                           "ORDER BY id_pesagem_desossa_log DESC LIMIT 1")
                                             .arg(kOrdem))
                            .toString();
    EXPECT_TRUE(log.startsWith(S("PESO INVÁLIDO - ID_PESAGEM: "))) << qPrintable(log);
    EXPECT_TRUE(log.endsWith(S(" PESO: 18.04 "))) << qPrintable(log);

    // Typed weights: F5 books what the operator typed.
    window.formaEntradaItems[kFormaManual]->click();
    window.Edit2->setFocus();
    window.Edit2->selectAll();
    QTest::keyClicks(window.Edit2, S("7.250"));
    press(window, Qt::Key_F5);
    EXPECT_EQ(pesagens(), antes + 2) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_EQ(SqlQuery::scalar(S("SELECT concat(peso, '|', forma_entrada) FROM mervo_pec.pesagem_desossa "
                                 "WHERE id_ordem_producao = %1 ORDER BY numero DESC LIMIT 1")
                                   .arg(kOrdem))
                  .toString(),
              S("7.250|M"));
}

} // namespace
} // namespace mervo::test
