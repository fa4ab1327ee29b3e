// The station window mirrors its session: captions, colours, visibility and the keys reach it.

#include "station/window/station_window.h"
#include "tests/station/station_fixture.h"
#include "ui/common/num_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace mervo::test {
namespace {

class StationWindowTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        // Clears order 5001's data_abate before each test, so every window below opens on that
        // order with the column null.
        exec(QStringLiteral("UPDATE mervo_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao = 5001"));
    }
};

TEST_F(StationWindowTest, MirrorsTheSessionAndTakesTheKeys)
{
    TF_PesagemDesossaDetalhe window(ordem(5001));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The global accessor must return this very window while it is alive.
    EXPECT_EQ(F_PesagemDesossaDetalhe(), &window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Detalhes Entrada Produção"));
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.Label19->text(), QStringLiteral("-3.300"));
    EXPECT_TRUE(window.cmbBalanca->isVisibleTo(&window));
    EXPECT_TRUE(window.formaEntradaItems[0]->isChecked());
    // The "&" marks the mnemonic letter in the caption, so "F1-&Abrir" shows "Abrir" with the A as
    // the shortcut letter.
    EXPECT_EQ(window.SpeedButton10->text(), QStringLiteral("F1-&Abrir"));

    // F1 toggles weighing: the first press turns the caption to "Encerrar" on a red style, and the
    // second press brings back "Abrir" on a green one.
    press(window, Qt::Key_F1);
    EXPECT_EQ(window.SpeedButton10->text(), QStringLiteral("F1-E&ncerrar"));
    EXPECT_TRUE(window.SpeedButton10->styleSheet().contains(QStringLiteral("red")));
    press(window, Qt::Key_F1);
    EXPECT_EQ(window.SpeedButton10->text(), QStringLiteral("F1-&Abrir"));
    EXPECT_TRUE(window.SpeedButton10->styleSheet().contains(QStringLiteral("green")));

    // The operator's choice of mode goes through the session.
    window.formaEntradaItems[1]->click();
    // The second mode button maps to kFormaManual. The session switches the mode, and the window
    // then makes the weight field editable and enables Confirma.
    EXPECT_EQ(window.sessao().formaEntrada(), kFormaManual);
    EXPECT_FALSE(window.Edit2->isReadOnly());
    EXPECT_TRUE(window.B_Confirma->isEnabled());
    // What the operator types reaches the session, never read back from the field.
    QTest::keyClicks(window.Edit2, QStringLiteral("7.250"));
    // The session keeps its own copy of the field's text, and the copy must match what the field
    // shows.
    EXPECT_EQ(window.sessao().controles.textoDe(QStringLiteral("Edit2")), window.Edit2->text());
    // The weight field is a numeric box: a comma is the decimal separator, letters do not go in.
    window.Edit2->selectAll();
    // The typing replaces the whole selection. The comma is taken as the decimal separator and the
    // "x" is refused, so Value() is 0.75.
    QTest::keyClicks(window.Edit2, QStringLiteral("0,75x"));
    EXPECT_EQ(window.Edit2->Value(), 0.75);
    EXPECT_EQ(window.sessao().controles.textoDe(QStringLiteral("Edit2")), window.Edit2->text());
}

TEST_F(StationWindowTest, ThePrinterButtonShowsTheQuarteringPrinterPort)
{
    TF_PesagemDesossaDetalhe window(ordem(5001));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Anything presented while the window opened is dropped, so the only item counted is the
    // dialog the button opens.
    ui_->clear();
    window.b_Impressora->click();
    const auto dialogs = ui_->items(PresentedItem::Kind::Dialog);
    ASSERT_EQ(dialogs.size(), 1);
    // The printer button opens the quartering printer dialog, which is identified by its fully
    // qualified class name.
    EXPECT_EQ(dialogs.first().dialogClass, QStringLiteral("mervo::TF_PesagemQuarteioImpressora"));
}

TEST_F(StationWindowTest, AClosedOrderLeavesOnlySair)
{
    // With situacao 'A' the order counts as closed, and only the exit button stays enabled.
    exec(QStringLiteral("UPDATE mervo_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 5001"));
    TF_PesagemDesossaDetalhe window(ordem(5001));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.B_Sair->isEnabled());
    EXPECT_FALSE(window.B_Confirma->isEnabled());
    EXPECT_FALSE(window.SpeedButton10->isEnabled());
    EXPECT_FALSE(window.cmbBalanca->isEnabled());
}

TEST_F(StationWindowTest, VersionTwoHidesTheModeSelector)
{
    // Stock control version 2 hides both the mode radio group and its caption.
    exec(QStringLiteral("UPDATE mervo.config_mervo SET versao_controle_estoque = 2"));
    TF_PesagemDesossaDetalhe window(ordem(5001));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(window.cxRadioGroup1->isVisible());
    EXPECT_FALSE(window.lblFormaEntrada->isVisible());
}

} // namespace
} // namespace mervo::test
