// The order list over the demo plant: what it lists, its checks and refusals, the station
// opening, manual closing behind the release login, and the end of an order's entry.

#include "production/order_list.h"
#include "production/release_login.h"
#include "station/window/station_window.h"
#include "tests/production/production_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QSqlQuery>
#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

using namespace mervo;
using namespace mervo::test;

namespace {

// Collects the ID_ORDEM_PRODUCAO of every record of the list's query in record order, so comparing
// it with a literal list checks both which orders are listed and how they are sorted; an empty
// query gives an empty list.
QList<qint64> orders(const TF_PesagemDesossa &w)
{
    QList<qint64> ids;
    for (int i = 0; i < w.Q_PesagemDesossa.RecordCount(); ++i)
        ids.append(w.Q_PesagemDesossa.value(i, QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong());
    return ids;
}

// Position of the order in the query's record order, or -1 from indexOf when the order is not
// listed; the int cast narrows the qsizetype that indexOf returns.
int rowOf(const TF_PesagemDesossa &w, qint64 order)
{
    return int(orders(w).indexOf(order));
}

// Looks the row up again on every call, so the value follows the order even after a re-query has
// moved it to another row.
QVariant field(const TF_PesagemDesossa &w, qint64 order, const char *name)
{
    return w.Q_PesagemDesossa.value(rowOf(w, order), QLatin1String(name));
}

// Chooses a production line the way an operator would, by the line id kept as item data rather
// than by the displayed name.
void chooseLine(TF_PesagemDesossa &w, qint64 line)
{
    const int index = w.DBLookupComboBox2->findData(line);
    // A fatal assertion in a helper returns only from the helper, so a missing line leaves the
    // combo unchanged and the calling test goes on and fails on its own checks.
    ASSERT_GE(index, 0);
    w.DBLookupComboBox2->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction; emitting
    // it by hand runs the same handler as an operator's choice, and that handler is what
    // re-queries the list.
    emit w.DBLookupComboBox2->activated(index);
}

// The release login as the operator types it: user, password, OK.
ScriptedPresenter::DialogScript typeLogin(const QString &user, const QString &password)
{
    // The values are captured by copy so the script outlives this helper's arguments; the
    // presenter runs it when the login dialog is shown.
    return [user, password](QDialog &dialog) {
        // A reference dynamic_cast throws std::bad_cast if some other dialog comes up, so the test
        // fails instead of typing into the wrong window.
        auto &login = dynamic_cast<TF_LoginLiberacaoPesagemDesossa &>(dialog);
        // Runs the activation step a real show would run before the fields are filled in.
        login.FormActivate();
        login.Edit1->setText(user);
        login.Edit2->setText(password);
        login.B_OkClick();
        // The dialog's own result is handed back, so the presenter sees accepted or rejected
        // exactly as the OK handler left it.
        return login.result();
    };
}

// Base for the list tests; ui_, exec, scalar and db_ come from ProductionTest, and every window
// here is built through openList.
class OrderListTest : public ProductionTest {
protected:
    // FormShow runs the opening set-up, including the line and order queries. The unique_ptr lets
    // a test destroy one list and open another with different settings.
    std::unique_ptr<TF_PesagemDesossa> openList()
    {
        auto w = std::make_unique<TF_PesagemDesossa>();
        w->FormShow();
        return w;
    }
};

TEST_F(OrderListTest, ShowsTodaysOrdersOfTheDefaultDeboningLine)
{
    auto w = openList();
    // The global accessor returns the open list; the station callback below reads the list through
    // it.
    EXPECT_EQ(F_PesagemDesossa(), w.get());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Entrada Produção"));
    EXPECT_EQ(w->NomeTerminal, QStringLiteral("BALANCA01"));
    EXPECT_EQ(w->Q_Linha.RecordCount(), 4);
    EXPECT_EQ(w->Q_Linha.FieldByName(QStringLiteral("ID_LINHA_PRODUCAO")).toInt(), 1);
    EXPECT_EQ(w->DBLookupComboBox2->currentText(), QStringLiteral("Desossa Bovinos"));
    EXPECT_EQ(w->dataDesossa(), QDate::currentDate());

    // Priority, then planning table, then product code.
    EXPECT_EQ(orders(*w), (QList<qint64>{5001, 5002, 5003, 5004, 5005, 5006, 5101}));
    EXPECT_EQ(field(*w, 5001, "SITUACAO_TABELA_PCP").toString(), QStringLiteral("Iniciada"));
    EXPECT_EQ(field(*w, 5006, "SITUACAO_TABELA_PCP").toString(), QStringLiteral("Programada"));
    EXPECT_EQ(field(*w, 5003, "DESC_QUEBRA").toString(), QStringLiteral("1002 - Desossa traseiro - turno A"));
    EXPECT_EQ(field(*w, 5001, "DESCRICAO_LOCAL").toString(), QStringLiteral("Abate próprio"));
    EXPECT_EQ(field(*w, 5001, "PESADAS").toDouble(), 0.0);
    EXPECT_TRUE(w->btnIniciar->isEnabled());

    // Deboning line: no process steps, plate and slaughter date shown, no grouping.
    EXPECT_TRUE(w->cmbProcessos->isHidden());
    // The header is 52 high when the process selector is hidden and 78 when it is shown, as on the
    // industrial line.
    EXPECT_EQ(w->pnlCabecalho->height(), 52);
    EXPECT_FALSE(w->gridGrouped());
    EXPECT_TRUE(w->gridColumnVisible(QStringLiteral("PLACA")));
    EXPECT_TRUE(w->gridColumnVisible(QStringLiteral("DATA_ABATE")));
    EXPECT_TRUE(w->gridColumnVisible(QStringLiteral("ID_TABELA_PCP")));
    EXPECT_TRUE(w->gridColumnVisible(QStringLiteral("QUANTIDADE")));
    EXPECT_TRUE(w->gridColumnVisible(QStringLiteral("CODIGO_UNIDADE_MEDIDA")));
    EXPECT_FALSE(w->gridColumnVisible(QStringLiteral("SITUACAO_OP")));
    EXPECT_FALSE(w->gridColumnVisible(QStringLiteral("SITUACAO")));
    EXPECT_TRUE(w->B_EncerrarOP->isHidden());
    EXPECT_TRUE(w->pnlFiltraSituacao->isHidden());
    // Without yield control: manual closing offered, "Pendente" legend.
    EXPECT_FALSE(w->B_Encerra->isHidden());
    EXPECT_EQ(w->lblLegendaProgramado->text(), QStringLiteral("Pendente"));
    EXPECT_TRUE(w->lblLegendaIniciada->isHidden());

    // The terminal's scale parameters and the demo's stop control.
    EXPECT_TRUE(w->parametro_balanca);
    // Three decimals come from the terminal's scale row; the scale cases show the fallback of 2
    // when that value is NULL or the row is missing.
    EXPECT_EQ(w->numero_decimais, 3.0);
    EXPECT_EQ(w->AliasTerminal, QStringLiteral("Desossa - Balança 1"));
    EXPECT_TRUE(w->lblTerminal->isHidden());
    EXPECT_TRUE(w->usandoControleParadas());
    EXPECT_FALSE(w->UsandoLocalProducao);
    EXPECT_EQ(w->LocalProducao, 0);

    // The first order is current: its remarks, no printing of a pending order.
    EXPECT_EQ(w->Q_PesagemDesossa.RecNo(), 0);
    EXPECT_EQ(w->DBMemo1->toPlainText(), QStringLiteral("Separar acém para a linha de moagem."));
    // Printing stays disabled here because 5001 is not closed; compare the yield-control case,
    // where closed order 5002 enables b_imprime.
    EXPECT_FALSE(w->b_imprime->isEnabled());
    // On failure the streamed text shows every unexpected box the opening produced.
    EXPECT_TRUE(ui_->empty()) << ui_->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OrderListTest, SelectingARowInTheGridMovesTheCurrentOrder)
{
    auto w = openList();
    // With the sort checked above, grid row 2 is order 5003.
    const QModelIndex third = w->gridModel->index(2, 0);
    // Changing the current index is what moves Q_PesagemDesossa; the memo then shows that record's
    // remarks.
    w->cxGrid1->selectionModel()->setCurrentIndex(third, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(w->Q_PesagemDesossa.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong(), 5003);
    EXPECT_EQ(w->DBMemo1->toPlainText(), QStringLiteral("Contrafilé exportação: conferir acabamento."));
}

struct DayCase {
    // Added to today's date before it is set in the date editor.
    int offset;   // days from today
    // True when the date must be rejected with an error box.
    bool refused;
};

class OrderListDayTest : public OrderListTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(OrderListDayTest, DayAfterTheServersDateIsRefused)
{
    auto w = openList();
    ui_->clear();
    w->AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(GetParam().offset)); // refreshes
    if (GetParam().refused) {
        // Exactly one box: the refusal, and no second message from a re-query.
        ASSERT_EQ(ui_->items().size(), 1);
        EXPECT_EQ(ui_->last().boxKind, BoxKind::Error);
        EXPECT_EQ(ui_->last().text, QStringLiteral("Data ordem não pode ser maior que a atual !"));
        // Still seven rows, so the refusal comes before the query is re-run.
        EXPECT_EQ(orders(*w).size(), 7); // the list was not re-queried
        // Called directly, the exit check reports false for a future date.
        EXPECT_FALSE(w->AdrockDateTimeEdit1Exit());
    } else {
        EXPECT_TRUE(ui_->empty());
        // The demo orders exist only for today, so yesterday lists none and the start button is
        // disabled.
        EXPECT_EQ(orders(*w).size(), GetParam().offset == 0 ? 7 : 0);
        EXPECT_EQ(w->btnIniciar->isEnabled(), GetParam().offset == 0);
    }
}

// One and thirty days ahead are refused; today and yesterday are accepted.
INSTANTIATE_TEST_SUITE_P(Days, OrderListDayTest,
                         ::testing::Values(DayCase{1, true}, DayCase{30, true}, DayCase{0, false}, DayCase{-1, false}));

TEST_F(OrderListTest, StationOpensOnlyForStartedOrdersAndTheListIsRefreshedAfterwards)
{
    // The station window factory registered here is cleared with setStationWindowFactory({}) at
    // the end, so later tests do not open a station.
    registraJanelaEstacao();
    auto w = openList();
    ui_->clear();

    // Order 5006 belongs to a table that was not started, so the start button shows one warning
    // and opens nothing.
    w->selecionaOrdem(rowOf(*w, 5006)); // planning table 1003: not started
    w->btnIniciar->click();
    ASSERT_EQ(ui_->items().size(), 1);
    EXPECT_EQ(ui_->last().boxKind, BoxKind::Warning);
    EXPECT_EQ(ui_->last().text, QStringLiteral("Operação não permitida! Esta Ordem de Produção não foi iniciada "
                                               "pelo Controle da Produção. "));

    ui_->clear();
    w->selecionaOrdem(rowOf(*w, 5003));
    // The callback runs while the station dialog is open. It inserts a 12.5 kg weighing for 5003,
    // so a refresh after the station closes shows up in PESADAS.
    ui_->onDialog([this](QDialog &station) {
        // While the station is open the list stays on its order.
        EXPECT_EQ(F_PesagemDesossa()->Q_PesagemDesossa.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong(), 5003);
        exec(QStringLiteral("INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, "
                            "nome_terminal, data_movimento) VALUES (1, 5003, 1, 12.5, 'BALANCA01', localtimestamp)"));
        return station.result();
    });
    // The detail button opens the same station dialog as a started order's start.
    w->b_detalhe->click();
    ASSERT_EQ(ui_->items().size(), 1);
    EXPECT_EQ(ui_->last().kind, PresentedItem::Kind::Dialog);
    EXPECT_EQ(ui_->last().dialogClass, QStringLiteral("mervo::TF_PesagemDesossaDetalhe"));
    EXPECT_EQ(ui_->last().text, QStringLiteral("Detalhes Entrada Produção"));
    // 12.5 in PESADAS proves the list was re-queried after the station closed.
    EXPECT_DOUBLE_EQ(field(*w, 5003, "PESADAS").toDouble(), 12.5);
    // Back from the station the list is still on the order the operator worked on.
    EXPECT_EQ(w->Q_PesagemDesossa.FieldByName(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong(), 5003);
    setStationWindowFactory({});
}

TEST_F(OrderListTest, EmptyDayDisablesStartAndADoubleClickIsRefused)
{
    auto w = openList();
    w->AdrockDateTimeEdit1->setDate(QDate::currentDate().addDays(-3));
    EXPECT_TRUE(w->Q_PesagemDesossa.IsEmpty());
    EXPECT_EQ(w->gridModel->rowCount(), 0);
    EXPECT_FALSE(w->btnIniciar->isEnabled());

    ui_->clear();
    // A synthetic double click at (10, 10) on the empty grid's viewport. There is no row under it,
    // and the handler still refuses with the same warning as for an order that was not started.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->cxGrid1->viewport(), &doubleClick);
    ASSERT_EQ(ui_->items().size(), 1);
    EXPECT_EQ(ui_->last().boxKind, BoxKind::Warning);
    EXPECT_TRUE(ui_->last().text.startsWith(QStringLiteral("Operação não permitida!")));
}

TEST_F(OrderListTest, ProcessStepsFilterTheIndustrialLineWhichGroupsByPlanningTable)
{
    auto w = openList();
    chooseLine(*w, 3); // "Industrializados": steps Moagem (1), Embutimento (2)
    EXPECT_FALSE(w->cmbProcessos->isHidden());
    // The height grows from 52 to 78 when the process selector is shown.
    EXPECT_EQ(w->pnlCabecalho->height(), 78);
    EXPECT_EQ(w->cmbProcessos->currentText(), QStringLiteral("Moagem"));
    // The selected step id is 1; a line without steps reports 0.
    EXPECT_EQ(w->processoSelecionado(), 1);
    EXPECT_EQ(orders(*w), (QList<qint64>{5008}));
    EXPECT_EQ(field(*w, 5008, "SITUACAO_OP").toString(), QStringLiteral("Ativa"));

    // Line type I: grouped by planning table, the order's situation instead of the table's.
    EXPECT_TRUE(w->gridGrouped());
    // Grouping builds one top-level item per planning table, with its orders as children: here
    // table 1005 holds the single order 5008.
    ASSERT_EQ(w->gridModel->rowCount(), 1);
    EXPECT_EQ(w->gridModel->item(0, 0)->rowCount(), 1);
    EXPECT_TRUE(w->gridModel->item(0, 0)->text().contains(QStringLiteral("1005 - Moagem para embutidos")));
    EXPECT_FALSE(w->gridColumnVisible(QStringLiteral("ID_TABELA_PCP")));
    EXPECT_FALSE(w->gridColumnVisible(QStringLiteral("DESCRICAO_TABELA_PCP")));
    EXPECT_TRUE(w->gridColumnVisible(QStringLiteral("SITUACAO_OP")));
    EXPECT_FALSE(w->gridColumnVisible(QStringLiteral("SITUACAO_TABELA_PCP")));
    EXPECT_FALSE(w->gridColumnVisible(QStringLiteral("PLACA")));
    EXPECT_FALSE(w->B_EncerrarOP->isHidden());
    EXPECT_FALSE(w->pnlFiltraSituacao->isHidden());

    // The second step has no orders today, so the list empties.
    w->cmbProcessos->setCurrentIndex(1);
    emit w->cmbProcessos->activated(1);
    EXPECT_TRUE(orders(*w).isEmpty());

    // The situation filter: "Ativa" unticked hides the active order, "Programada" is unticked
    // from the start.
    w->cmbProcessos->setCurrentIndex(0);
    emit w->cmbProcessos->activated(0);
    EXPECT_FALSE(w->chkProgramada->isChecked());
    // chkIniciado filters the "Ativa" orders; each click toggles it and re-queries the list.
    w->chkIniciado->click();
    EXPECT_TRUE(orders(*w).isEmpty());
    w->chkIniciado->click();
    EXPECT_EQ(orders(*w).size(), 1);

    // A line without process steps: selector hidden, every process.
    exec(QStringLiteral("UPDATE mervo_pcp.ordem_producao SET id_processo = 2 WHERE id_ordem_producao = 5001"));
    chooseLine(*w, 1);
    EXPECT_TRUE(w->cmbProcessos->isHidden());
    EXPECT_EQ(w->pnlCabecalho->height(), 52);
    EXPECT_EQ(w->processoSelecionado(), 0);
    EXPECT_EQ(orders(*w).size(), 7);
    EXPECT_FALSE(w->gridGrouped());
    EXPECT_TRUE(w->pnlFiltraSituacao->isHidden());
}

TEST_F(OrderListTest, ReprocessingAndOffalLinesShowOnlyTheirOperations)
{
    exec(QStringLiteral("UPDATE mervo_pcp.tabela_pcp SET operacao = 'D' WHERE id_tabela_pcp = 1004"));
    auto w = openList();
    chooseLine(*w, 2); // type T: only operation R
    EXPECT_TRUE(orders(*w).isEmpty());
    exec(QStringLiteral("UPDATE mervo_pcp.tabela_pcp SET operacao = 'R' WHERE id_tabela_pcp = 1004"));
    w->B_Localiza->click();
    EXPECT_EQ(orders(*w), (QList<qint64>{5007}));

    chooseLine(*w, 4); // type M: operations R and C
    EXPECT_EQ(orders(*w), (QList<qint64>{5009, 5010}));
    EXPECT_FALSE(w->gridColumnVisible(QStringLiteral("QUANTIDADE"))); // exibir_qntd_prog_ent_prod 0
    EXPECT_FALSE(w->gridColumnVisible(QStringLiteral("CODIGO_UNIDADE_MEDIDA")));
}

struct ScaleRowCase {
    // Set as the ClientName environment variable before the list opens.
    const char *terminal;
    const char *decimalsUpdate; // statement run before the list opens (or nullptr)
    bool hasRow;
    // Expected decimals: 3 from the scale row, and 2 when the column is NULL or the terminal has
    // no row.
    double decimals;
};

class OrderListScaleTest : public OrderListTest, public ::testing::WithParamInterface<ScaleRowCase> {};

TEST_P(OrderListScaleTest, ScaleParametersOfTheTerminal)
{
    qputenv("ClientName", GetParam().terminal);
    if (GetParam().decimalsUpdate)
        exec(QString::fromLatin1(GetParam().decimalsUpdate));
    auto w = openList();
    EXPECT_EQ(w->parametro_balanca, GetParam().hasRow);
    EXPECT_EQ(w->numero_decimais, GetParam().decimals);
    // The alias is empty exactly when the terminal has no scale row.
    EXPECT_EQ(w->AliasTerminal.isEmpty(), !GetParam().hasRow);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, OrderListScaleTest,
    ::testing::Values(ScaleRowCase{"BALANCA01", nullptr, true, 3},
                      ScaleRowCase{"BALANCA01", "UPDATE mervo_pcp.parametro_balanca SET numero_decimais = NULL", true, 2},
                      ScaleRowCase{"OUTRO01", nullptr, false, 2}));

TEST_F(OrderListTest, TerminalControlListsOnlyTheOrdersAssignedToTheTerminal)
{
    // With terminal control on, only orders assigned to this terminal's scale parameter 1 are
    // listed: 5003 and 5005.
    exec(QStringLiteral("UPDATE mervo_pcp.parametros SET controla_producao_terminal = 1"));
    exec(QStringLiteral("INSERT INTO mervo_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca) "
                        "VALUES (5003, 1), (5005, 1)"));
    auto w = openList();
    EXPECT_EQ(orders(*w), (QList<qint64>{5003, 5005}));
    EXPECT_FALSE(w->lblTerminal->isHidden());
    EXPECT_EQ(w->txtTerminal->text(), QStringLiteral("Desossa - Balança 1"));

    // A terminal with no assignment lists nothing while terminal control is on.
    qputenv("ClientName", "OUTRO01");
    auto other = openList();
    EXPECT_TRUE(orders(*other).isEmpty());
}

TEST_F(OrderListTest, WeighedQuantityAddsKilogramsAndCountsUnitsOfTheUsersLocation)
{
    // Order 5001 gets 10.5 kg with no location, 1200.25 kg at location 1 and 7 kg at location 2.
    // Order 5010, measured in UN, gets two weighings.
    exec(QStringLiteral(
        "INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, id_local_producao, "
        "nome_terminal, data_movimento) VALUES "
        "(1, 5001, 1, 10.500, NULL, 'BALANCA01', localtimestamp), (2, 5001, 2, 1200.250, 1, 'BALANCA01', localtimestamp), "
        "(3, 5001, 3, 7.000, 2, 'BALANCA01', localtimestamp), "
        "(4, 5010, 1, 0.800, NULL, 'BALANCA01', localtimestamp), (5, 5010, 2, 0.900, NULL, 'BALANCA01', localtimestamp)"));
    exec(QStringLiteral("UPDATE mervo_pcp.parametros SET producao_por_local = 1"));
    auto w = openList();
    EXPECT_TRUE(w->UsandoLocalProducao);
    EXPECT_EQ(w->LocalProducao, 1);
    // Location 2's weighing belongs to another room.
    EXPECT_DOUBLE_EQ(field(*w, 5001, "PESADAS").toDouble(), 1210.75);
    EXPECT_EQ(field(*w, 5001, "DESCRICAO_LOCAL").toString(), QStringLiteral("1 - Sala de Desossa 1"));
    EXPECT_EQ(field(*w, 5001, "ID_LOCAL_PRODUCAO").toLongLong(), 1);
    const int column = w->gridColumn(QStringLiteral("PESADAS"));
    // The grid shows the formatted value, not the raw 1210.75 of the query field.
    EXPECT_EQ(w->gridModel->item(rowOf(*w, 5001), column)->text(), QStringLiteral("1.211"));

    chooseLine(*w, 4);
    // For UN orders the two weighings of 0.8 and 0.9 count as 2 pieces, not as their weight.
    EXPECT_EQ(field(*w, 5010, "PESADAS").toInt(), 2); // unit UN: pieces
}

TEST_F(OrderListTest, UserWithoutProductionLocationIsStopped)
{
    exec(QStringLiteral("UPDATE mervo_pcp.parametros SET producao_por_local = 1"));
    // With production by location on and no location for the connected user, opening reports an
    // error, sets LocalProducao to -1 and leaves the list empty.
    exec(QStringLiteral("DELETE FROM mervo_pcp.local_producao_usuario WHERE usuario = upper(session_user)"));
    auto w = openList();
    EXPECT_EQ(w->LocalProducao, -1);
    ASSERT_FALSE(ui_->empty());
    EXPECT_EQ(ui_->items().first().boxKind, BoxKind::Error);
    // The user name in the message is upper(session_user), which is POSTGRES on the test
    // connection.
    EXPECT_EQ(ui_->items().first().text,
              QStringLiteral("Nenhum \"Local de Produção\" cadastrado para o usuário POSTGRES.\n"
                             " Informe o Local de Produção nos Parâmetros para continuar !"));
    EXPECT_TRUE(w->Q_PesagemDesossa.IsEmpty());
    EXPECT_FALSE(w->btnIniciar->isEnabled());
}

TEST_F(OrderListTest, UserWithoutLinesGetsAnEmptyList)
{
    // Without lines the combo stays empty and no order query returns rows, yet opening shows no
    // box.
    exec(QStringLiteral("DELETE FROM mervo_pcp.usuario_linha_producao WHERE usuario = upper(session_user)"));
    auto w = openList();
    EXPECT_TRUE(w->Q_Linha.IsEmpty());
    EXPECT_EQ(w->DBLookupComboBox2->count(), 0);
    EXPECT_TRUE(w->Q_PesagemDesossa.IsEmpty());
    EXPECT_FALSE(w->btnIniciar->isEnabled());
    EXPECT_TRUE(ui_->empty()) << ui_->texts().join(QLatin1Char('|')).toStdString();
    // With no current order the detail button gives the same refusal as for an order that was not
    // started.
    w->b_detalhe->click(); // refused like any order that was not started
    EXPECT_TRUE(ui_->last().text.startsWith(QStringLiteral("Operação não permitida!")));
}

TEST_F(OrderListTest, RowColoursFollowTheOrderAndWithYieldControlThePlanningTable)
{
    // Closing 5002 in the database before opening makes its row gray in both colour schemes.
    exec(QStringLiteral("UPDATE mervo_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 5002"));
    auto plain = openList();
    EXPECT_EQ(plain->rowColor(rowOf(*plain, 5001)), QColor(Qt::black));
    EXPECT_EQ(plain->rowColor(rowOf(*plain, 5006)), QColor(Qt::black));
    EXPECT_EQ(plain->rowColor(rowOf(*plain, 5002)), QColor(Qt::gray));
    EXPECT_FALSE(plain->gridColumnVisible(QStringLiteral("SITUACAO_TABELA_PCP")));
    // The first window is destroyed before yield control is switched on and a second list opens.
    plain.reset();

    exec(QStringLiteral("UPDATE mervo.config_mervo SET utiliza_rendimento = 1"));
    auto yield = openList();
    // With yield control, colours follow the planning table's situation: green for started, black
    // for scheduled. Manual closing is hidden and the legends change.
    EXPECT_EQ(yield->rowColor(rowOf(*yield, 5001)), QColor(Qt::darkGreen)); // started
    EXPECT_EQ(yield->rowColor(rowOf(*yield, 5006)), QColor(Qt::black));     // scheduled
    EXPECT_EQ(yield->rowColor(rowOf(*yield, 5002)), QColor(Qt::gray));      // closed
    EXPECT_TRUE(yield->gridColumnVisible(QStringLiteral("SITUACAO_TABELA_PCP")));
    EXPECT_TRUE(yield->B_Encerra->isHidden());
    EXPECT_EQ(yield->lblLegendaProgramado->text(), QStringLiteral("Programado"));
    EXPECT_FALSE(yield->lblLegendaIniciada->isHidden());
    // A closed order can be printed once the report exists.
    setReportWindowFactory([](QWidget *owner) { return std::make_unique<QDialog>(owner); });
    yield->selecionaOrdem(rowOf(*yield, 5002));
    EXPECT_TRUE(yield->b_imprime->isEnabled());
    yield->selecionaOrdem(rowOf(*yield, 5001));
    EXPECT_FALSE(yield->b_imprime->isEnabled());
    setReportWindowFactory({});
}

TEST_F(OrderListTest, RestoringAMinimisedListKeepsTheOperatorsChoices)
{
    // A stack window with a real show, so the show events of minimising and restoring actually
    // arrive.
    TF_PesagemDesossa w;
    w.show(); // the opening runs the set-up once
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    chooseLine(w, 3);
    w.chkProgramada->click();
    const QDate yesterday = QDate::currentDate().addDays(-1);
    w.AdrockDateTimeEdit1->setDate(yesterday);

    w.showMinimized();
    // processEvents delivers the minimise and restore events before the choices are checked.
    QCoreApplication::processEvents();
    w.showNormal();
    QCoreApplication::processEvents();

    // The line, date and filter survive a restore, so the set-up does not run again then.
    EXPECT_EQ(w.DBLookupComboBox2->currentData().toLongLong(), 3);
    EXPECT_EQ(w.dataDesossa(), yesterday);
    EXPECT_TRUE(w.chkProgramada->isChecked());

    // Closed and opened again: a new opening sets the window up again.
    w.hide();
    // Hiding and showing again counts as a new opening, and the date goes back to today.
    w.show();
    EXPECT_EQ(w.dataDesossa(), QDate::currentDate());
}

class ManualClosingTest : public OrderListTest {
protected:
    void SetUp() override
    {
        OrderListTest::SetUp();
        // Creates the operator whose login releases a manual closing.
        db_->createOperator(QStringLiteral("orders_liberador"), QStringLiteral("Libera#2024"));
    }
    // Counts the closing log rows in the database.
    int logRows() { return scalar(QStringLiteral("SELECT count(*) FROM mervo_pec.pesagem_desossa_log")).toInt(); }
    // Reads the situation straight from the database, because the list is not re-queried after a
    // closing.
    QString situation(qint64 order)
    {
        return scalar(QStringLiteral("SELECT situacao FROM mervo_pcp.ordem_producao WHERE id_ordem_producao = %1").arg(order))
            .toString();
    }
};

TEST_F(ManualClosingTest, ReleasedClosingLogsAndClosesTheOrderWithoutRequerying)
{
    auto w = openList();
    w->selecionaOrdem(rowOf(*w, 5004));
    ui_->clear();
    // The user is typed in upper case here and in lower case in the other closing tests; both are
    // accepted.
    ui_->onDialog(typeLogin(QStringLiteral("ORDERS_LIBERADOR"), QStringLiteral("Libera#2024")));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // Only the login dialog is shown: a released closing asks nothing more and reports nothing.
    w->B_Encerra->click();

    ASSERT_EQ(ui_->items().size(), 1);
    EXPECT_EQ(ui_->last().dialogClass, QStringLiteral("mervo::TF_LoginLiberacaoPesagemDesossa"));
    EXPECT_EQ(situation(5004), QStringLiteral("A"));
    ASSERT_EQ(logRows(), 1);
    QSqlQuery log(db_->connection());
    ASSERT_TRUE(log.exec(QStringLiteral("SELECT id_pesagem_desossa, data, username, descricao, liberacao, id_ordem_producao, "
                                        "usuario_liberacao FROM mervo_pec.pesagem_desossa_log")));
    ASSERT_TRUE(log.next());
    // A manual closing is not tied to a weighing, so id_pesagem_desossa is 0.
    EXPECT_EQ(log.value(0).toLongLong(), 0);
    // One second of slack allows for a stored time truncated to whole seconds.
    EXPECT_GE(log.value(1).toDateTime(), before);
    EXPECT_EQ(log.value(2).toString(), QStringLiteral("POSTGRES")); // the connected operator
    // The description records the situation the order had before the closing, P.
    EXPECT_EQ(log.value(3).toString(), QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: P "));
    EXPECT_EQ(log.value(4).toInt(), 0);
    EXPECT_EQ(log.value(5).toLongLong(), 5004);
    EXPECT_EQ(log.value(6).toString(), QStringLiteral("ORDERS_LIBERADOR")); // who released, beside the operator
    // The list is not re-queried after a manual closing.
    EXPECT_EQ(field(*w, 5004, "SITUACAO").toString(), QStringLiteral("P"));
}

TEST_F(ManualClosingTest, RefusedReleaseChangesNothing)
{
    auto w = openList();
    w->selecionaOrdem(rowOf(*w, 5004));
    // An empty password, a wrong one, and the right one in a different letter case are each
    // refused without any message; the password comparison is case sensitive.
    for (const QString &password : {QString(), QStringLiteral("errada"), QStringLiteral("LIBERA#2024")}) {
        ui_->clear();
        ui_->onDialog(typeLogin(QStringLiteral("orders_liberador"), password));
        w->B_Encerra->click();
        EXPECT_EQ(ui_->items().size(), 1) << password.toStdString(); // the login only, silently refused
        EXPECT_EQ(situation(5004), QStringLiteral("P"));
        EXPECT_EQ(logRows(), 0);
    }
    // Cancel on the login.
    ui_->clear();
    // Cancelling the login also writes no log row.
    ui_->answerDialog(QDialog::Rejected);
    w->B_Encerra->click();
    EXPECT_EQ(logRows(), 0);
}

TEST_F(ManualClosingTest, OrderAlreadyClosedGetsAMessageOnly)
{
    // The order is already closed in the database before the list opens.
    exec(QStringLiteral("UPDATE mervo_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 5004"));
    auto w = openList();
    w->selecionaOrdem(rowOf(*w, 5004));
    ui_->clear();
    ui_->onDialog(typeLogin(QStringLiteral("orders_liberador"), QStringLiteral("Libera#2024")));
    w->B_Encerra->click();
    // Two items: the login, then the message; nothing is logged.
    ASSERT_EQ(ui_->items().size(), 2);
    EXPECT_EQ(ui_->last().text, QStringLiteral("Ordem Já Encerrada ou Finalizada Automaticamente!"));
    EXPECT_EQ(logRows(), 0);
}

TEST_F(ManualClosingTest, SecondClosingOfTheSameRowIsRefusedWithoutASecondLogRow)
{
    auto w = openList();
    w->selecionaOrdem(rowOf(*w, 5004));
    // The list row still says P after the first closing, so the second refusal comes from the
    // database's situation A, not from the list.
    for (int closing = 1; closing <= 2; ++closing) {
        ui_->clear();
        ui_->onDialog(typeLogin(QStringLiteral("orders_liberador"), QStringLiteral("Libera#2024")));
        w->B_Encerra->click(); // the row still says "P": the list is not re-read after a closing
    }
    EXPECT_EQ(ui_->last().text, QStringLiteral("Ordem Já Encerrada ou Finalizada Automaticamente!"));
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(situation(5004), QStringLiteral("A"));
}

class DeactivationTest : public OrderListTest {
protected:
    // The industrial line with its first step lists order 5008 of planning table 1005.
    std::unique_ptr<TF_PesagemDesossa> industrialList()
    {
        auto w = openList();
        chooseLine(*w, 3);
        return w;
    }
    // Counts the hour-history rows of table 1005 with the given situation letter.
    int historyRows(const QString &letter)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM mervo_pcp.historico_horas_tabela_pcp "
                                     "WHERE id_tabela_pcp = 1005 AND situacao = '%1'")
                          .arg(letter))
            .toInt();
    }
};

TEST_F(DeactivationTest, ConfirmedEndOfEntryStopsTheTablesHoursInE)
{
    auto w = industrialList();
    ui_->clear();
    // Answering No leaves the table's hours untouched.
    ui_->answer(DialogButton::No);
    w->B_EncerrarOP->click();
    EXPECT_EQ(ui_->last().text, QStringLiteral("Deseja desativar a Entrada da Produção da O.P. 1005 ? "));
    EXPECT_EQ(historyRows(QStringLiteral("E")), 0);

    ui_->clear();
    ui_->answer(DialogButton::Yes);
    w->B_EncerrarOP->click();
    // After Yes no further box is shown, and one E row holds the stop reason.
    EXPECT_EQ(ui_->items().size(), 1); // the question only
    EXPECT_EQ(historyRows(QStringLiteral("E")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT motivo_parada FROM mervo_pcp.historico_horas_tabela_pcp "
                                    "WHERE id_tabela_pcp = 1005 AND situacao = 'E'"))
                  .toString(),
              QStringLiteral("Produção Finalizada"));
    // Re-queried: the finished entry still shows as active ("E").
    EXPECT_EQ(field(*w, 5008, "SITUACAO_HISTORICO").toString(), QStringLiteral("E"));
}

TEST_F(DeactivationTest, SecondEndOfEntryIsRefusedAndKeepsTheHoursFinished)
{
    auto w = industrialList();
    ui_->answer(DialogButton::Yes);
    w->B_EncerrarOP->click();
    ASSERT_EQ(historyRows(QStringLiteral("E")), 1);

    ui_->clear();
    ui_->answer(DialogButton::Yes);
    w->B_EncerrarOP->click();
    // The second try gives the question and then an error, because the table is no longer started.
    ASSERT_EQ(ui_->items().size(), 2);
    EXPECT_EQ(ui_->last().boxKind, BoxKind::Error);
    EXPECT_EQ(ui_->last().text, QStringLiteral("Atenção! A O. P. 1005 não esta iniciada. Por favor, verifique!"));
    // The finished entry is not reopened: the newest period is still the finished one.
    EXPECT_EQ(historyRows(QStringLiteral("E")), 1);
    // The package function still reports E for the table's newest period.
    EXPECT_EQ(scalar(QStringLiteral("SELECT pkg_historico_horas_tabela_pcp.situacao_historico(1005)")).toString(),
              QStringLiteral("E"));
}

TEST_F(DeactivationTest, TableChangedByAnotherProgramIsRefusedAndTheListRefreshed)
{
    auto w = industrialList();
    // Another program stops the table's hours after the list was read.
    exec(QStringLiteral("SELECT pkg_historico_horas_tabela_pcp.ativa_desativa(1005, 'Intervalo', 'S')"));
    // The refreshed table shows as Programada, which the situation filter hides unless it is
    // ticked.
    w->chkProgramada->setChecked(true); // keep the row visible after the refresh
    ui_->clear();
    ui_->answer(DialogButton::Yes);
    w->B_EncerrarOP->click();
    ASSERT_EQ(ui_->items().size(), 2);
    EXPECT_EQ(ui_->last().boxKind, BoxKind::Warning);
    EXPECT_EQ(ui_->last().caption, QStringLiteral("Atenção!"));
    EXPECT_EQ(ui_->last().text, QStringLiteral("A OP 1005 pode ter sido alterada por outro programa e não está com a "
                                               "situação correta! Para prosseguir é necessário atualizar a tela."));
    // No E row is written, and the list is refreshed to the table's new situation.
    EXPECT_EQ(historyRows(QStringLiteral("E")), 0);
    EXPECT_EQ(field(*w, 5008, "SITUACAO_TABELA_PCP").toString(), QStringLiteral("Programada"));
}

TEST_F(DeactivationTest, TableNotStartedIsRefused)
{
    // A second table, 1007, with order 5011 in situation P, gives an industrial order whose table
    // was never started.
    exec(QStringLiteral("INSERT INTO mervo_pcp.tabela_pcp (id_tabela_pcp, descricao, id_linha_producao, data_programacao, "
                        "id_familia, prioridade, operacao, origem, situacao) "
                        "VALUES (1007, 'Embutidos tarde', 3, current_date, 1, 2, 'D', 'I', 'A')"));
    exec(QStringLiteral("INSERT INTO mervo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, "
                        "id_procedencia, sequencial_produto, data, quantidade, codigo_unidade_medida, situacao, "
                        "id_parametro_lote, id_processo) VALUES (5011, 1007, 1, 1, 4, current_date, 500, 'KG', 'P', 1, 1)"));
    auto w = industrialList();
    // Ticking Programada, unticked by default, brings order 5011 into the list.
    w->chkProgramada->click();
    ASSERT_GE(rowOf(*w, 5011), 0);
    EXPECT_EQ(field(*w, 5011, "SITUACAO_OP").toString(), QStringLiteral("Programada"));
    w->selecionaOrdem(rowOf(*w, 5011));
    ui_->clear();
    ui_->answer(DialogButton::Yes);
    w->B_EncerrarOP->click();
    // The question and then the error; no history row is written for table 1007.
    ASSERT_EQ(ui_->items().size(), 2);
    EXPECT_EQ(ui_->last().boxKind, BoxKind::Error);
    EXPECT_EQ(ui_->last().text, QStringLiteral("Atenção! A O. P. 1007 não esta iniciada. Por favor, verifique!"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM mervo_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 1007"))
                  .toInt(),
              0);
}

} // namespace
