// The station window over the demo's station history: the weighings grid, the totals strip
// and the container tares as the operator sees them, and F8/F9 from the keyboard.

#include "station/window/station_window.h"
#include "tests/station/station_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace mervo::test {
namespace {

QString S(const char *text) { return QString::fromUtf8(text); }

class StationLowerPartWindowTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        db_->loadScript(S("/platform/database/demo/demo_station.sql"));
        exec(S("UPDATE mervo_pcp.ordem_producao SET data_abate = NULL"));
        exec(S("UPDATE mervo_pcp.linha_producao SET forma_entrada_padrao = 'B' WHERE id_linha_producao = 1"));
    }
};

TEST_F(StationLowerPartWindowTest, ShowsTheWeighingsTheTotalsAndTheContainer)
{
    TF_PesagemDesossaDetalhe window(ordem(5201));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The grid: the order's 12 weighings, newest box first, formatted, titles centred.
    QAbstractItemModel *model = window.DBGrid1->model();
    ASSERT_EQ(model->rowCount(), 12);
    QStringList titles;
    for (int column = 0; column < model->columnCount(); ++column)
        titles << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{S("Produto"), S("Espécie"), S("Número"), S("Peso"), S("Tipificação"), S("Qualidade"),
                                   S("Lote"), S("Entrada"), S("Etiqueta Rastreabilidade")}));
    EXPECT_EQ(window.DBGrid1->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
    QStyleOptionViewItem option;
    option.initFrom(window.DBGrid1);
    const auto *delegate = dynamic_cast<CelulasDBGrid1 *>(window.DBGrid1->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    const auto cell = [&](int row, int column) { return delegate->opcoes(option, model->index(row, column)); };
    EXPECT_EQ(cell(0, 2).text, S("0012"));
    EXPECT_EQ(cell(11, 2).text, S("0001"));
    EXPECT_TRUE(cell(0, 3).text.contains(u'.'));
    EXPECT_EQ(cell(0, 3).backgroundBrush.color(), QColor(S("#C1F3F9")));
    EXPECT_EQ(cell(0, 7).displayAlignment, Qt::AlignCenter);
    EXPECT_EQ(window.DBGrid1->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_TRUE(window.SpeedButton11->isEnabled());

    // The strip: origin P shows the three panels; every weighing of the order counts.
    for (QWidget *panel : {static_cast<QWidget *>(window.pnlTotalProduto), static_cast<QWidget *>(window.pnlTotalOP),
                           static_cast<QWidget *>(window.pnlTotalDIA)})
        EXPECT_TRUE(panel->isVisible()) << qPrintable(panel->objectName());
    EXPECT_EQ(window.lblRegistrado->text(), S("Registrado"));
    EXPECT_EQ(window.txtQtdeRegistradaProduto->text(), S("0012"));
    EXPECT_FALSE(window.txtPesoRestanteOP->text().isEmpty());
    EXPECT_EQ(window.txtOrdemProducao->text(), S("1002"));

    // The container product: the rod trolley of today's newest weighing with its two rods. (The
    // product field is left first, so that its own check does not run on the product set here.)
    window.DBGrid1->setFocus();
    window.sessao().controles.texto(S("Edit3"), S("2201"));
    window.sessao().habilitaPaineisTara();
    window.espelhaSessao();
    EXPECT_TRUE(window.pnlRecipienteIndustrial->isVisible());
    EXPECT_FALSE(window.pnlTaraGancheira->isVisible());
    EXPECT_TRUE(window.cmbRecipienteIndustrial->currentText().contains(S("Carro de varas")));
    EXPECT_EQ(window.edtVaras->text(), S("2"));
    EXPECT_EQ(window.lblTaraTotalRecipiente->text(), S("13.000"));
    EXPECT_EQ(window.Label19->text(), S("-13.000"));

    // The operator adds a rod: the tare follows when the field is left.
    window.edtVaras->setFocus();
    window.edtVaras->selectAll();
    QTest::keyClicks(window.edtVaras, S("3"));
    window.cmbRecipienteIndustrial->setFocus();

    EXPECT_EQ(window.Label19->text(), S("-14.500"));

    // F9 goes to the container selector; F8 puts the hook rack on (no hook tare here).
    window.DBGrid1->setFocus();
    QTest::keyClick(window.focusWidget(), Qt::Key_F9);
    EXPECT_EQ(window.focusWidget(), window.cmbRecipienteIndustrial);
    QTest::keyClick(window.focusWidget(), Qt::Key_F8);
    EXPECT_TRUE(window.sessao().controles.marcado(S("cbGancheira"))) << qPrintable(ui_->texts().join(u'|'));
    EXPECT_TRUE(window.cbGancheira->isChecked());
    QTest::keyClick(window.focusWidget(), Qt::Key_F8);
    EXPECT_FALSE(window.cbGancheira->isChecked());
    EXPECT_EQ(window.Label19->text(), S("-14.500"));
}

} // namespace
} // namespace mervo::test
