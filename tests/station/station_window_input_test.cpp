// What the operator gives the real window reaches the session and stays: the address chosen in
// the selector is the one booked, and a label being typed is not wiped by scale frames.

#include "db/sql_query.h"
#include "station/window/station_window.h"
#include "tests/peripherals/device_fixtures.h"
#include "tests/station/station_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace mervo::test {
namespace {

constexpr qint64 kOrdem = 5002; // line 1 (scale mode), Peito sem osso
const QString S(const char *text) { return QString::fromUtf8(text); }

// The order on a serial generic scale played on a pseudo-terminal ("E" marks a settled frame),
// with a keyboard reader.
class StationWindowInputTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        exec(S("INSERT INTO mervo_pcp.familia_materia_prima (id_familia, codigo_material) VALUES (1, 2002)"));
        exec(S("UPDATE mervo_ven.produto SET peso_bruto = 10 WHERE codigo_produto = 2002")); // 0.01 to 18 kg
        exec(S("UPDATE mervo_pcp.parametro_balanca SET terminal_sem_porta_serial = 0, tipo_leitor = 'L' "
               "WHERE estacao = 'BALANCA01'"));
        exec(S("UPDATE mervo_pcp.parametro_balanca_item SET comunicacao = 'S', porta = 'COM7' WHERE id_parametro_balanca = 1"));
    }

    // The window open on the order with its product typed.
    void abre(TF_PesagemDesossaDetalhe &window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.sessao().balancaAberta()) << qPrintable(ui_->texts().join(u'|'));
        window.Edit3->setFocus();
        window.Edit3->selectAll();
        QTest::keyClicks(window.Edit3, S("2002"));
        QTest::keyClick(window.Edit3, Qt::Key_Tab);
        ASSERT_TRUE(ui_->empty()) << qPrintable(ui_->texts().join(u'|'));
    }

    static QByteArray quadro(const char *estavel, const char *peso) { return QByteArray("\x02") + estavel + peso + '\r'; }

    int pesagens() const
    {
        return SqlQuery::scalar(S("SELECT count(*) FROM mervo_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(kOrdem))
            .toInt();
    }

    PtyPair line_;
    PortMapScope map_{{{S("COM7"), line_.slavePath()}}};
};

TEST_F(StationWindowInputTest, TheAddressChosenInTheSelectorIsBooked)
{
    TF_PesagemDesossaDetalhe window(ordem(kOrdem));
    abre(window);
    SessaoEstacao &s = window.sessao();
    // The line's default address first; the operator moves the selector to "B-01" with the keys.
    ASSERT_EQ(window.DBLookupComboBox4->currentText(), S("A-01 - Corredor A, posição 01"));
    window.DBLookupComboBox4->setFocus();
    while (window.DBLookupComboBox4->currentText() != S("B-01 - Corredor B, posição 01")
           && window.DBLookupComboBox4->currentIndex() < window.DBLookupComboBox4->count() - 1)
        QTest::keyClick(window.DBLookupComboBox4, Qt::Key_Down);
    ASSERT_EQ(window.DBLookupComboBox4->currentText(), S("B-01 - Corredor B, posição 01"));

    // The product's check opened weighing (scale mode); F1 opens it otherwise.
    if (!s.Pesando)
        press(window, Qt::Key_F1);
    ASSERT_TRUE(s.Pesando) << qPrintable(ui_->texts().join(u'|'));
    line_.write(quadro("E", "0012500"));
    ASSERT_TRUE(waitUntil([&] { return pesagens() == 1; }, 10000)) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_EQ(SqlQuery::scalar(S("SELECT id_endereco_almoxarifado FROM mervo_pec.pesagem_desossa "
                                 "WHERE id_ordem_producao = %1")
                                   .arg(kOrdem))
                  .toLongLong(),
              103);
    // The choice stays for the next box.
    EXPECT_EQ(window.DBLookupComboBox4->currentText(), S("B-01 - Corredor B, posição 01"));
}

TEST_F(StationWindowInputTest, ALabelBeingTypedSurvivesScaleFrames)
{
    TF_PesagemDesossaDetalhe window(ordem(kOrdem));
    abre(window);
    SessaoEstacao &s = window.sessao();
    // Reader and scale with a keyboard reader: the label field takes typed codes. The scale feeds
    // the screen as it does once a box label was read.
    window.formaEntradaItems[kFormaLeitorBalanca]->click();
    ASSERT_EQ(s.formaEntrada(), kFormaLeitorBalanca);
    s.Pesando = true;
    ASSERT_TRUE(window.Edit6->isVisible());
    ASSERT_TRUE(window.Edit6->isEnabled());
    window.Edit6->setFocus();
    QTest::keyClicks(window.Edit6, S("9910000"));

    // Frames of a load being put on: each refreshes the weights on the screen.
    for (const char *peso : {"0003100", "0007450", "0012500"}) {
        const QString antes = window.Label8->text();
        line_.write(quadro("I", peso));
        ASSERT_TRUE(waitUntil([&] { return window.Label8->text() != antes; })) << qPrintable(ui_->texts().join(u'|'));
        EXPECT_EQ(window.Edit6->text(), S("9910000")) << peso;
    }
    EXPECT_EQ(s.controles.textoDe(S("Edit6")), S("9910000"));
    EXPECT_EQ(pesagens(), 0);
    // Typing goes on where it was.
    QTest::keyClicks(window.Edit6, S("1234017"));
    EXPECT_EQ(window.Edit6->text(), S("99100001234017"));
}

} // namespace
} // namespace mervo::test
