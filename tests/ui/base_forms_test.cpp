/*
 * Tests the shared base windows: Enter acting as Tab, exit handlers on controls, a filter dialog
 * whose OK can be refused, the print form's guard against repeated clicks, and the single window's
 * bookkeeping of what was last shown. Controls builds the same five controls in the ClientArea of
 * any base window, so one typed test runs over all four kinds. HandlerScope swaps in an exception
 * handler that collects messages and puts the previous one back. Focus tests show the window and
 * wait until it is exposed before sending keys, as focus moves only in an active window.
 */
#include "core/errors.h"
#include "tests/support/scripted_presenter.h"
#include "ui/common/base_forms.h"
#include "core/exception_guard.h"
#include "ui/common/modal_result.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace mervo;

namespace {

// Declared before the window in each test, so it is destroyed after it and stays installed until
// the window is gone.
class HandlerScope {
public:
    HandlerScope()
        : previous_(setExceptionHandler([this](QObject *, std::exception_ptr error) { errors.append(exceptionMessage(error)); }))
    {
    }
    ~HandlerScope() { setExceptionHandler(std::move(previous_)); }
    QStringList errors;

private:
    // The handler that setExceptionHandler returned, reinstalled by the destructor.
    ExceptionHandler previous_;
};

// The same controls in every kind of window: two edits, a memo, a grid, a last edit.
template <typename Base>
class Controls : public Base {
public:
    // Qt's default tab order follows creation order, so Tab and Enter go Edit1, Edit2, Memo1,
    // Grid1, Edit3. The 2 by 3 model hides column 1 so the grid test can check that Enter skips
    // hidden columns.
    Controls()
    {
        auto *layout = new QVBoxLayout(this->ClientArea);
        Edit1 = new QLineEdit(this->ClientArea);
        Edit2 = new QLineEdit(this->ClientArea);
        Memo1 = new QPlainTextEdit(this->ClientArea);
        Grid1 = new QTableView(this->ClientArea);
        Edit3 = new QLineEdit(this->ClientArea);
        for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Memo1),
                           static_cast<QWidget *>(Grid1), static_cast<QWidget *>(Edit3)})
            layout->addWidget(w);
        model.setRowCount(2);
        model.setColumnCount(3);
        Grid1->setModel(&model);
        Grid1->setColumnHidden(1, true);
    }
    QLineEdit *Edit1, *Edit2, *Edit3;
    QPlainTextEdit *Memo1;
    QTableView *Grid1;
    QStandardItemModel model;
};

// Returns void because gtest's ASSERT macros need it; a failed ASSERT leaves only this helper.
template <typename Window>
void showFocused(Window &window, QWidget *control)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    control->setFocus();
    ASSERT_EQ(window.focusWidget(), control);
}

template <typename Window>
class EnterAsTabTest : public ::testing::Test {};
using Windows = ::testing::Types<TF_Single_Form5, TF_DetailGrid5, TF_Print_Form5, TFilter5>;
// Every typed test runs once per window kind listed in Windows.
TYPED_TEST_SUITE(EnterAsTabTest, Windows);

TYPED_TEST(EnterAsTabTest, EnterMovesToTheNextControlAndThroughGridColumns)
{
    Controls<TypeParam> window;
    showFocused(window, window.Edit1);
    QTest::keyClick(window.Edit1, Qt::Key_Return);
    EXPECT_EQ(window.focusWidget(), window.Edit2);

    // Memo: the single and detail windows leave Enter to it.
    window.Memo1->setFocus();
    QTest::keyClick(window.Memo1, Qt::Key_Return);
    // The single and detail windows let Enter reach the memo, which then holds one newline and
    // keeps the focus; the other two move on.
    const bool leavesMemo = std::is_same_v<TypeParam, TF_Single_Form5> || std::is_same_v<TypeParam, TF_DetailGrid5>;
    EXPECT_EQ(window.focusWidget() == window.Memo1, leavesMemo);
    EXPECT_EQ(window.Memo1->toPlainText() == QStringLiteral("\n"), leavesMemo);

    // Grid: next visible column, from the last back to the first.
    window.Grid1->setFocus();
    // From row 1, column 0: Enter skips hidden column 1 to column 2, then wraps to column 0 and
    // the grid keeps the focus.
    window.Grid1->setCurrentIndex(window.model.index(1, 0));
    QTest::keyClick(window.Grid1, Qt::Key_Return);
    EXPECT_EQ(window.Grid1->currentIndex(), window.model.index(1, 2));
    QTest::keyClick(window.Grid1, Qt::Key_Return);
    EXPECT_EQ(window.Grid1->currentIndex(), window.model.index(1, 0));
    EXPECT_EQ(window.focusWidget(), window.Grid1);

    // A grid that handles Enter itself: left alone by the single window, left for the next
    // control by the others.
    markRichGrid(window.Grid1);
    QTest::keyClick(window.Grid1, Qt::Key_Return);
    // Extra parentheses keep the comma in is_same_v from splitting the macro's arguments.
    EXPECT_EQ(window.focusWidget() == window.Grid1, (std::is_same_v<TypeParam, TF_Single_Form5>));
}

// Exit handlers fire when a control loses the focus and once more on demand through ExecutaOnExit.
TEST(ExitHandlers, RunWhenTheFocusLeavesAndOnceThroughExecutaOnExit)
{
    HandlerScope errors;
    Controls<TF_DetailGrid5> window;
    int exits = 0;
    window.setOnExit(window.Edit1, [&exits] { ++exits; });
    showFocused(window, window.Edit1);

    QTest::keyClick(window.Edit1, Qt::Key_Return); // Enter as Tab leaves Edit1
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(window.focusWidget(), window.Edit2);

    window.Edit1->setFocus();
    // Runs the focused control's handler without moving the focus away from Edit1.
    window.ExecutaOnExit();
    EXPECT_EQ(exits, 2); // once, the handler detached while it ran
    EXPECT_EQ(window.focusWidget(), window.Edit1);
    window.Edit2->setFocus(); // attached again
    EXPECT_EQ(exits, 3);
    EXPECT_TRUE(errors.errors.isEmpty());
}

TEST(ExitHandlers, AControlThatOnlyPassedTheFocusOnIsNotLeft)
{
    // Two refusing controls: each takes the focus back when left. Tab from the first lands on
    // the second, whose own refusal must not run (it was never entered), so the focus settles
    // on the first instead of going back and forth.
    HandlerScope errors;
    Controls<TF_DetailGrid5> window;
    int exits1 = 0, exits2 = 0;
    window.setOnExit(window.Edit1, [&] {
        ++exits1;
        window.Edit1->setFocus();
    });
    window.setOnExit(window.Edit2, [&] {
        ++exits2;
        window.Edit2->setFocus();
    });
    showFocused(window, window.Edit1);

    // Only Edit1's refusal runs; it pulls the focus back before Edit2 counts as entered.
    QTest::keyClick(window.Edit1, Qt::Key_Tab);
    EXPECT_EQ(exits1, 1);
    EXPECT_EQ(exits2, 0);
    EXPECT_EQ(window.focusWidget(), window.Edit1);
    EXPECT_TRUE(errors.errors.isEmpty());
}

// An exit handler that shows a message and aborts stops OK from closing the filter dialog, and the
// abort never reaches the exception handler.
TEST(ExitHandlers, AFailingExitHandlerKeepsTheFilterDialogOpen)
{
    test::ScriptedPresenterScope ui;
    HandlerScope errors;
    Controls<TFilter5> dialog;
    bool valid = false;
    dialog.setOnExit(dialog.Edit1, [&valid] {
        if (!valid) {
            ExibeMensagem(QStringLiteral("Informe o usuário!"), 20);
            Abort();
        }
    });
    // Counts closings of the dialog; each close emits finished once with its result.
    QSignalSpy finished(&dialog, &QDialog::finished);
    showFocused(dialog, dialog.Edit1);

    dialog.SpeedButton2->click(); // "&OK": the refusal shows, the dialog stays
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Informe o usuário!")});
    EXPECT_TRUE(errors.errors.isEmpty()); // a silent abort

    // With the check passing, the same OK closes the dialog with mrOk and the button captions stay
    // as they were.
    valid = true;
    dialog.SpeedButton2->click();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), int(mrOk));
    EXPECT_EQ(dialog.SpeedButton2->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog.SpeedButton1->text(), QStringLiteral("&Cancela"));
}

// A report window whose preview handler clicks both buttons again while it runs and can throw
// once, to test the guard against clicks during a click.
class ReportWindow : public TF_Print_Form5 {
public:
    int previews = 0;
    bool failNext = false;
    void B_VisualizaClick() override
    {
        ++previews;
        B_Visualiza->click(); // a second click while the first runs
        B_Imprime->click();
        if (failNext) {
            failNext = false;
            throw DatabaseError(QStringLiteral("relatório sem dados"));
        }
    }
};

// The nested clicks are ignored, so the preview runs once; the error reaches the handler once, and
// BotaoClicado is cleared after it so the next click runs.
TEST(PrintForm, SecondClickIsIgnoredAndTheGuardIsReleasedAfterAnError)
{
    HandlerScope errors;
    ReportWindow window;
    window.failNext = true;
    window.B_Visualiza->click();
    EXPECT_EQ(window.previews, 1);
    EXPECT_EQ(errors.errors, QStringList{QStringLiteral("relatório sem dados")});
    EXPECT_FALSE(window.BotaoClicado);

    window.B_Visualiza->click();
    EXPECT_EQ(window.previews, 2);
    EXPECT_EQ(errors.errors.size(), 1);
    EXPECT_EQ(window.B_Visualiza->text(), QStringLiteral("&Visualiza"));
    EXPECT_EQ(window.B_Imprime->text(), QStringLiteral("&Imprime"));
}

// JanelaSimplesCriada is global, so it is reset first; constructing a single window sets it to 1.
TEST(SingleForm, KeepsTheLastWindowShownAndTheCreationFlag)
{
    JanelaSimplesCriada() = 0;
    {
        TF_Single_Form5 window;
        window.setObjectName(QStringLiteral("F_ControleParadaProducao"));
        EXPECT_EQ(JanelaSimplesCriada(), 1);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Showing records the window's object name, which is why it is set before show.
        EXPECT_EQ(UltimaJanelaExibida(), QStringLiteral("F_ControleParadaProducao"));
        EXPECT_EQ(window.B_Sair->text(), QStringLiteral("&Sair"));
        QSignalSpy finished(&window, &QDialog::finished);
        window.Sair1->trigger();
        EXPECT_EQ(finished.count(), 1);
    }
    // Destroying the window clears the last shown name.
    EXPECT_TRUE(UltimaJanelaExibida().isEmpty());
}

} // namespace
