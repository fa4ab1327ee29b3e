/*
 * Checks that connectGuarded, guarded and guardedCall run slots, lambdas and timer callbacks,
 * catch what they throw, and pass the sender and the std::exception_ptr to the handler installed
 * with setExceptionHandler. Each test installs its own handler through HandlerScope, which keeps
 * the replaced handler and puts it back on destruction, so no handler carries into the next test.
 * With a null handler the default path runs: an Abort makes guarded return false with nothing
 * shown, and other errors become one error box recorded by the scripted presenter. The tests also
 * fix two rules: a handler that throws does not hide the original text, and an error already on
 * screen gets no second box for the same message until the first box closes.
 */
#include "core/errors.h"
#include "tests/support/scripted_presenter.h"
#include "core/exception_guard.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>

using namespace mervo;

namespace {

// Installs a handler for the test and restores the previous one.
class HandlerScope {
public:
    // setExceptionHandler returns the handler it replaces, and keeping it here lets the destructor
    // restore it even when an ASSERT returns from the test early.
    explicit HandlerScope(ExceptionHandler handler) : previous_(setExceptionHandler(std::move(handler))) {}
    ~HandlerScope() { setExceptionHandler(std::move(previous_)); }

private:
    ExceptionHandler previous_;
};

TEST(ExceptionGuard, HandsExceptionsOfConnectedHandlersToTheInstalledHandler)
{
    QList<QPair<QObject *, QString>> seen;
    // Stores the sender and the text that exceptionMessage extracts, so later checks can compare
    // both.
    HandlerScope scope([&seen](QObject *sender, std::exception_ptr error) { seen.append({sender, exceptionMessage(error)}); });

    QPushButton button;
    struct Window : QObject {
        int clicks = 0;
        // Throws on every call, so clicks reaching 2 shows that the first throw did not break the
        // connection.
        void B_ConfirmaClick() { ++clicks; throw DatabaseError(QStringLiteral("ERROR: relation does not exist")); }
        void B_Check(bool checked) { if (checked) throw OperatorError(QStringLiteral("Tipo de dado inválido!")); }
    } window;
    connectGuarded(&button, &QPushButton::clicked, &window, &Window::B_ConfirmaClick);
    button.click();
    button.click();
    EXPECT_EQ(window.clicks, 2);
    ASSERT_EQ(seen.size(), 2);
    // The handler receives the emitting button, not the receiving window.
    EXPECT_EQ(seen[0].first, &button);
    EXPECT_EQ(seen[0].second, QStringLiteral("ERROR: relation does not exist"));

    // Slots taking the signal's argument, lambdas taking fewer arguments than the signal.
    QPushButton check;
    check.setCheckable(true);
    connectGuarded(&check, &QPushButton::toggled, &window, &Window::B_Check);
    int lambdaCalls = 0;
    // Both connections fire on the same toggle, in connection order, so seen grows from 2 to 4
    // with B_Check's message before the lambda's.
    connectGuarded(&check, &QPushButton::toggled, &window, [&lambdaCalls] { ++lambdaCalls; throw std::runtime_error("lambda"); });
    check.click();
    EXPECT_EQ(lambdaCalls, 1);
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[2].second, QStringLiteral("Tipo de dado inválido!"));
    EXPECT_EQ(seen[3].second, QStringLiteral("lambda"));
}

TEST(ExceptionGuard, AbortIsSilentAndOtherErrorsReachTheDefaultBox)
{
    test::ScriptedPresenterScope ui;
    HandlerScope scope(nullptr); // the default handler
    EXPECT_FALSE(guarded([] { Abort(); }));
    EXPECT_TRUE(ui->empty());
    EXPECT_TRUE(guarded([] {}));

    guarded([] { throw DatabaseError(QStringLiteral("deadlock detected")); });
    ASSERT_EQ(ui->items().size(), 1);
    EXPECT_EQ(ui->last().kind, test::PresentedItem::Kind::MessageBox);
    EXPECT_EQ(ui->last().boxKind, BoxKind::Error);
    EXPECT_EQ(ui->last().text, QStringLiteral("deadlock detected"));
}

TEST(ExceptionGuard, AFailingHandlerStillShowsTheOriginalText)
{
    test::ScriptedPresenterScope ui;
    // The handler itself throws, yet the box shown carries the operator's text, not the handler's.
    HandlerScope scope([](QObject *, std::exception_ptr) { throw DatabaseError(QStringLiteral("no connection to the server")); });
    guarded([] { throw OperatorError(QStringLiteral("Peso instável!")); });
    ASSERT_EQ(ui->items().size(), 1);
    EXPECT_EQ(ui->last().text, QStringLiteral("Peso instável!"));
}

TEST(ExceptionGuard, AnErrorOnScreenGetsNoSecondBoxForTheSameCause)
{
    // While the first box is up (its own event loop runs), a timer raises the same error twice
    // and another error once: only the other error gets a box of its own.
    QStringList shown;
    bool firstBox = true;
    // The first call stands for a box still on screen; std::exchange yields true only once, so the
    // nested errors are raised only during that first call.
    HandlerScope scope([&](QObject *, std::exception_ptr error) {
        shown.append(exceptionMessage(error));
        if (std::exchange(firstBox, false)) {
            guarded([] { throw DatabaseError(QStringLiteral("no connection to the server")); });
            // Second raise of the same message while its box is up: it is suppressed like the one
            // above.
            guarded([] { throw DatabaseError(QStringLiteral("no connection to the server")); });
            // A different message gets a box of its own, which makes shown end with two entries.
            guarded([] { throw DatabaseError(QStringLiteral("deadlock detected")); });
        }
    });
    guarded([] { throw DatabaseError(QStringLiteral("no connection to the server")); });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("no connection to the server"), QStringLiteral("deadlock detected")}));
    // Once the box is closed the same error is shown again.
    guarded([] { throw DatabaseError(QStringLiteral("no connection to the server")); });
    EXPECT_EQ(shown.size(), 3);
}

TEST(ExceptionGuard, GuardedCallForTimers)
{
    QStringList seen;
    HandlerScope scope([&seen](QObject *, std::exception_ptr error) { seen.append(exceptionMessage(error)); });
    QObject owner;
    QTimer::singleShot(0, &owner, guardedCall(&owner, [] { throw std::runtime_error("timer"); }));
    // Pumps events up to 50 times for at most 20 ms each, stopping once the handler has recorded
    // something, so a timer that never fires fails the test instead of hanging it.
    for (int i = 0; i < 50 && seen.isEmpty(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(seen, QStringList{QStringLiteral("timer")});
}

} // namespace
