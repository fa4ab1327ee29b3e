/*
 * Tests the TF_DetailGrid5 record window through RecordWindow, a subclass that adds a name edit, a
 * grid, a tool button and a menu item of its own. The suite creates registro once. Before each
 * test it resets permissions through pkg_mervo.set_permissoes, refills two rows, and opens a
 * cached query whose SQL carries the WHERE and ORDER BY marker comments. ScriptedPresenterScope
 * takes the place of dialog presentation: onDialog callbacks get the dialog, show and inspect the
 * window and return its result, answer() scripts message-box replies, and items() lists what was
 * presented.
 */
#include "db/sql_query.h"
#include "module/language_dispatcher.h"
#include "db/transaction.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/test_database.h"
#include "ui/common/base_forms.h"
#include "db/data_query.h"
#include "ui/common/grid_binding.h"
#include "core/exception_guard.h"
#include "ui/common/modal_result.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace mervo;

namespace {

// A record window over the test table, with a grid, a speed button of its own and a menu item.
class RecordWindow : public TF_DetailGrid5 {
public:
    // The widgets go into ClientArea. The extra button and menu item are added through
    // addToolButton and addMenuItem, and the read-only test then finds them disabled and
    // re-enabled with the window's own controls.
    RecordWindow()
    {
        auto *layout = new QVBoxLayout(ClientArea);
        edtNome = new QLineEdit(ClientArea);
        Grid = new QTableView(ClientArea);
        layout->addWidget(edtNome);
        layout->addWidget(Grid);
        B_Extra = addToolButton(QStringLiteral("B_Extra"), QStringLiteral("&Extra"));
        Extra1 = addMenuItem(QStringLiteral("Extra1"), QStringLiteral("E&xtra"));
        // Runs when edtNome loses focus. It copies the text into nome only while the main table is
        // editing, and counts its calls so a test can see it ran once before the close question.
        setOnExit(edtNome, [this] {
            ++exits;
            if (MainTable && MainTable->editing())
                MainTable->setFieldValue(QStringLiteral("nome"), edtNome->text());
        });
    }
    // Calls the base first, then counts shows. The read-only test uses the count to see whether
    // the show handler ran.
    void FormShow() override
    {
        TF_DetailGrid5::FormShow();
        ++shows;
    }
    // Records each commit flag: the tests expect 0 after a save chosen at the close question and 1
    // after a delete.
    void OnCommit(int flag) override { commits.append(flag); }

    QLineEdit *edtNome;
    QTableView *Grid;
    QToolButton *B_Extra;
    QAction *Extra1;
    int shows = 0;
    int exits = 0;
    QList<int> commits;
};

class DetailGridTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new test::TestDatabase(QStringLiteral("ui_detalhe"));
        db_->exec(QStringLiteral("CREATE TABLE registro (id integer PRIMARY KEY, nome varchar(40) NOT NULL, valor numeric(12,3))"));
    }
    static void TearDownTestSuite() { delete db_; }
    void SetUp() override
    {
        // All-NULL permissions are the state in which the tests expect full access. The read-only
        // test changes them and resets them itself.
        db_->exec(QStringLiteral("SELECT pkg_mervo.set_permissoes(NULL, NULL, NULL)"));
        db_->exec(QStringLiteral("TRUNCATE registro"));
        db_->exec(QStringLiteral("INSERT INTO registro VALUES (1, 'Paleta', 10.5), (2, 'Costela', 7.25)"));
        // The marker comments stay in the SQL. The title-click test checks that sorting adds its
        // ORDER BY after them and leaves the ORDER BY marker present only once.
        query.setSql(QStringLiteral("SELECT id, nome, valor FROM registro\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY id"));
        query.setUpdateTable(QStringLiteral("registro"), {QStringLiteral("id")});
        query.CachedUpdates = true;
        query.Open();
    }
    static QString nome(int id)
    {
        return SqlQuery::scalar(QStringLiteral("SELECT nome FROM registro WHERE id = :id"), {{QStringLiteral("id"), id}}).toString();
    }
    static int rows() { return SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM registro")).toInt(); }

    DataQuery query;
    static test::TestDatabase *db_;
};
test::TestDatabase *DetailGridTest::db_ = nullptr;

TEST_F(DetailGridTest, ReadOnlyOpeningDisablesEverythingButSairUntilTheNextNewRecord)
{
    test::ScriptedPresenterScope ui;
    RecordWindow window;
    bindGrid(window.Grid, &query);
    const auto triggers = window.Grid->editTriggers();
    // Permissions change after the window is built but before AlteraRegistro. The expectations
    // show they are read when the record is opened: NO_Update set, and everything but Sair
    // disabled.
    db_->exec(QStringLiteral("SELECT pkg_mervo.set_permissoes(NULL, 1, NULL)"));

    ui->onDialog([&](QDialog &) {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(window.NO_Update);
        EXPECT_FALSE(window.NO_Insert);
        EXPECT_FALSE(window.B_Novo->isEnabled());
        EXPECT_FALSE(window.B_Grava->isEnabled());
        EXPECT_FALSE(window.B_Extra->isEnabled());
        EXPECT_TRUE(window.B_Sair->isEnabled());
        EXPECT_FALSE(window.Novo1->isEnabled());
        EXPECT_FALSE(window.Exclui1->isEnabled());
        EXPECT_FALSE(window.Extra1->isEnabled());
        EXPECT_TRUE(window.Sair1->isEnabled());
        EXPECT_EQ(window.Grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(window.SaveObjectsNow);
        window.hide();
        return int(QDialog::Rejected);
    });
    // The callback returns Rejected, so the edit AlteraRegistro began is cancelled. The disabled
    // widgets are remembered, hence a positive SavedObjectsCount.
    window.AlteraRegistro(query);
    EXPECT_EQ(window.shows, 1);
    EXPECT_GT(window.SavedObjectsCount(), 0);
    EXPECT_EQ(query.State(), RecordState::Browse); // the pending edit was cancelled

    // Shown again read-only: the show handler stays held back.
    ui->onDialog([&](QDialog &) {
        window.show();
        window.hide();
        return int(QDialog::Rejected);
    });
    // A second read-only opening does not run FormShow again, so shows stays 1.
    window.AlteraRegistro(query);
    EXPECT_EQ(window.shows, 1);

    db_->exec(QStringLiteral("SELECT pkg_mervo.set_permissoes(NULL, NULL, NULL)"));
    ui->onDialog([&](QDialog &) {
        window.show();
        EXPECT_TRUE(window.B_Novo->isEnabled());
        EXPECT_TRUE(window.B_Grava->isEnabled());
        EXPECT_TRUE(window.B_Extra->isEnabled());
        EXPECT_TRUE(window.Novo1->isEnabled());
        EXPECT_TRUE(window.Extra1->isEnabled());
        EXPECT_EQ(window.Grid->editTriggers(), triggers);
        EXPECT_EQ(query.State(), RecordState::Insert);
        window.hide();
        return int(QDialog::Rejected);
    });
    // NovoRegistro with full permissions re-enables the widgets, restores the grid's edit triggers
    // and empties the saved list. The rejected dialog discards the unsaved insert, so two rows
    // remain.
    window.NovoRegistro(query);
    EXPECT_EQ(window.shows, 2);
    EXPECT_EQ(window.SavedObjectsCount(), 0);
    EXPECT_EQ(query.State(), RecordState::Browse);
    EXPECT_EQ(query.RecordCount(), 2); // the unsaved new record is gone
}

// answer is the scripted reply to the save question, staysOpen whether the window should still be
// visible after Sair, and savedName the name expected on the server afterwards.
struct CloseCase {
    const char *name;
    DialogButton answer;
    bool staysOpen;
    const char *savedName;
};

class CloseWithChanges : public DetailGridTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseWithChanges, AsksToSaveAndFollowsTheAnswer)
{
    test::ScriptedPresenterScope ui;
    ui->answer(GetParam().answer);
    RecordWindow window;
    bool visibleAfterClose = false;
    QVariant nameInQuery;
    ui->onDialog([&](QDialog &) {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        window.edtNome->setFocus();
        window.edtNome->setText(QStringLiteral("Paleta sem osso"));
        // Clicking Sair moves focus off edtNome, so its exit handler writes the new text into the
        // query first. Only then does the window see a change and ask.
        window.B_Sair->click(); // the exit handler of the focused edit runs first
        visibleAfterClose = window.isVisible();
        nameInQuery = query.FieldByName(QStringLiteral("nome"));
        window.hide();
        // A window still visible means Cancel kept it open. The dialog is then reported as
        // Rejected instead of using its own result.
        return visibleAfterClose ? int(QDialog::Rejected) : window.result();
    });
    window.AlteraRegistro(query);

    EXPECT_EQ(window.exits, 1);
    ASSERT_EQ(ui->items(test::PresentedItem::Kind::MessageBox).size(), 1);
    const auto question = ui->items(test::PresentedItem::Kind::MessageBox).first();
    EXPECT_EQ(question.text, QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(question.boxButtons, (QList<DialogButton>{DialogButton::Yes, DialogButton::No, DialogButton::Cancel}));
    EXPECT_EQ(visibleAfterClose, GetParam().staysOpen);
    if (GetParam().staysOpen) {
        EXPECT_EQ(nameInQuery.toString(), QStringLiteral("Paleta sem osso")); // the changes are kept
    }
    EXPECT_EQ(nome(1), QString::fromUtf8(GetParam().savedName));
    // Only a Yes saves, and that save reports commit flag 0 once.
    EXPECT_EQ(window.commits, GetParam().answer == DialogButton::Yes ? QList<int>{0} : QList<int>{});
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseWithChanges,
                         ::testing::Values(CloseCase{"Yes", DialogButton::Yes, false, "Paleta sem osso"},
                                           CloseCase{"No", DialogButton::No, false, "Paleta"},
                                           CloseCase{"Cancel", DialogButton::Cancel, true, "Paleta"}),
                         [](const auto &tested) { return std::string(tested.param.name); });

TEST_F(DetailGridTest, ClosingWithoutChangesOrWithNoUpdateAsksNothing)
{
    test::ScriptedPresenterScope ui;
    RecordWindow window;
    window.MainTable = &query;
    window.show();
    window.close();
    EXPECT_FALSE(window.isVisible());

    // The edit comes after the first close, which had no change. With NO_Update set the window
    // closes without asking even though nome changed, and nothing is presented.
    query.Edit();
    query.setFieldValue(QStringLiteral("nome"), QStringLiteral("Alterado"));
    window.NO_Update = true;
    window.show();
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ui->empty());
}

TEST_F(DetailGridTest, QuestionsAndButtonsFollowTheActiveLanguage)
{
    LanguageDispatcher dispatcher;
    RecordWindow window;
    for (auto [language, ids0, ids1, grava] :
         {std::tuple{2, "¿Desea borrar el registro?", "Datos modificados. ¿Desea grabar el registro?", "&Grabar"},
          std::tuple{3, "Delete the record?", "Data changed. Save the record?", "&Save"},
          std::tuple{1, "Deseja excluir registro?", "Dados alterados. Deseja gravar o registro?", "&Grava"}}) {
        dispatcher.setActiveLanguage(language);
        // Changing the language posts LanguageChange events. Delivering them here lets the open
        // window's button text update in place before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); // Qt posts it to the windows
        EXPECT_EQ(TF_DetailGrid5::IDS_0(), QString::fromUtf8(ids0));
        EXPECT_EQ(TF_DetailGrid5::IDS_1(), QString::fromUtf8(ids1));
        EXPECT_EQ(window.B_Grava->text(), QString::fromUtf8(grava)); // the open window, in place
    }
    dispatcher.setActiveLanguage(3);
    test::ScriptedPresenterScope ui;
    ui->answer(DialogButton::No);
    // The question uses the active language (3 here), and a No answer keeps both rows and returns
    // false.
    EXPECT_FALSE(window.ExcluiRegistro(query));
    EXPECT_EQ(ui->last().caption, QStringLiteral("Confirmation"));
    EXPECT_EQ(ui->last().text, QStringLiteral("Delete the record?"));
    EXPECT_EQ(rows(), 2);
    // Sets language 1 back, since the other tests expect the Portuguese texts.
    dispatcher.setActiveLanguage(1);
}

TEST_F(DetailGridTest, DeleteCommitsInItsOwnTransactionAndUndoesOnFailure)
{
    test::ScriptedPresenterScope ui;
    RecordWindow window;
    query.First();
    // With the answer passed in, no question is shown. The delete is committed in its own
    // transaction, reporting flag 1, and nothing stays pending.
    EXPECT_TRUE(window.ExcluiRegistro(query, false, DialogButton::Yes));
    EXPECT_TRUE(ui->empty());
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(window.commits, QList<int>{1});
    EXPECT_FALSE(query.UpdatesPending());

    // The row vanished meanwhile: the delete fails, is rolled back and the record comes back.
    db_->exec(QStringLiteral("DELETE FROM registro"));
    ui->answer(DialogButton::Yes);
    // The server row is already gone, so the delete throws. The test expects it rolled back, the
    // record back in the query, nothing pending and no new commit flag.
    EXPECT_THROW(window.ExcluiRegistro(query), DatabaseError);
    EXPECT_EQ(query.RecordCount(), 1);
    EXPECT_FALSE(query.UpdatesPending());
    EXPECT_EQ(window.commits, QList<int>{1});
}

TEST_F(DetailGridTest, FailedSaveRollsBackAndPutsTheRecordBackInEditState)
{
    RecordWindow window;
    query.Append();
    query.setFieldValue(QStringLiteral("id"), 1); // duplicate key
    query.setFieldValue(QStringLiteral("nome"), QStringLiteral("Acém"));
    // The duplicate id makes the insert fail. The record comes back in Edit rather than Insert,
    // with the typed name kept, so fixing the id and saving again works.
    EXPECT_THROW(window.Grava(query), DatabaseError);
    EXPECT_EQ(query.State(), RecordState::Edit);
    EXPECT_EQ(query.FieldByName(QStringLiteral("nome")).toString(), QStringLiteral("Acém"));
    EXPECT_EQ(rows(), 2);

    query.setFieldValue(QStringLiteral("id"), 3);
    window.Grava(query);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(nome(3), QStringLiteral("Acém"));
    EXPECT_FALSE(query.UpdatesPending());
}

TEST_F(DetailGridTest, SaveInsideACallersTransactionLeavesTheCommitToTheCaller)
{
    RecordWindow window;
    query.First();
    query.setFieldValue(QStringLiteral("nome"), QStringLiteral("Dentro"));
    {
        // Grava inside a caller's Transaction writes but does not commit. The Transaction is
        // destroyed without a commit, and the name reverts to Paleta.
        Transaction outer;
        window.Grava(query);
        EXPECT_EQ(nome(1), QStringLiteral("Dentro"));
    } // rolled back by its owner
    EXPECT_EQ(nome(1), QStringLiteral("Paleta"));
}

TEST_F(DetailGridTest, TitleClicksSortTheMainQueryAscendingThenDescending)
{
    RecordWindow window;
    bindGrid(window.Grid, &query);
    connectTitleClicks(window.Grid, &query);
    const int nameColumn = 1;
    auto names = [this] {
        QStringList all;
        for (query.First(); !query.Eof(); query.Next())
            all.append(query.FieldByName(QStringLiteral("nome")).toString());
        return all;
    };
    // The first click on column 1 sorts by nome ascending and puts ORDER BY "nome" at the end of
    // the SQL. The second click sorts descending.
    emit window.Grid->horizontalHeader()->sectionClicked(nameColumn);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Costela"), QStringLiteral("Paleta")}));
    EXPECT_EQ(query.SQL.last(), QStringLiteral("ORDER BY \"nome\""));
    emit window.Grid->horizontalHeader()->sectionClicked(nameColumn);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Paleta"), QStringLiteral("Costela")}));
    EXPECT_EQ(query.SQL.count(QStringLiteral("/* Clausula ORDER BY */")), 1);
}

TEST_F(DetailGridTest, ConsultaRegistroDisablesSavingOnlyWhileShown)
{
    test::ScriptedPresenterScope ui;
    RecordWindow window;
    bool gravaWhileShown = true, novo1WhileShown = true;
    ui->onDialog([&](QDialog &) {
        gravaWhileShown = window.B_Grava->isEnabled();
        novo1WhileShown = window.Novo1->isEnabled();
        return int(QDialog::Rejected);
    });
    // ConsultaRegistro disables saving and the new-record menu item only while the dialog is
    // shown, and enables them again once it returns.
    window.ConsultaRegistro(query);
    EXPECT_FALSE(gravaWhileShown);
    EXPECT_FALSE(novo1WhileShown);
    EXPECT_TRUE(window.B_Grava->isEnabled());
    EXPECT_TRUE(window.Novo1->isEnabled());
}

} // namespace
