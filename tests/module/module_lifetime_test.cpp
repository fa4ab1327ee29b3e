/*
 * Tests the module's lifetime functions as a host drives them. CreateModuleObjects and
 * FreeModuleObjects run around each test, SynchroniseWithHost reads and deletes the session rows a
 * host writes, and OpenOrderList opens the order list with or without a server clock check. Each
 * test starts with freshly created module objects on the suite's database. TearDown frees them,
 * restores the real local clock and makes the fixture's connection shared again.
 * ScriptedPresenterScope records the dialogs and message boxes the code presents so tests can
 * count them.
 */
#include "db/data_base.h"
#include "db/sql_query.h"
#include "module/data_module.h"
#include "module/module_lifetime.h"
#include "module/server_clock.h"
#include "production/order_list.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/test_database.h"
#include "ui/common/error_window.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace mervo;

namespace {

class ModuleLifetime : public ::testing::Test {
protected:
    // One database for the whole suite, deleted when the suite ends.
    static void SetUpTestSuite() { db_ = new test::TestDatabase(QStringLiteral("lifetime")); }
    static void TearDownTestSuite() { delete db_; }

    void SetUp() override
    {
        // The suite's connection, used as the host's connection in most tests.
        host_ = db_->connection();
        CreateModuleObjects();
        ASSERT_TRUE(ModuleObjectsExist());
    }
    void TearDown() override
    {
        FreeModuleObjects();
        // Tests replace localClock to fake a skewed computer clock; it is restored so later tests
        // compare against the real time.
        localClock() = [] { return QDateTime::currentDateTime(); };
        SetDataBase(host_); // the fixture's connection stays the shared one between tests
    }

    void writeSession(const QList<QPair<QString, QString>> &rows)
    {
        // n_value counts down from the row count, so the first row gets the highest number: three
        // rows get 3, 2 and 1.
        int order = int(rows.size());
        for (const auto &row : rows) {
            SqlQuery(QStringLiteral("INSERT INTO mervo.mervo_session (name, c_value, n_value) VALUES (:n, :v, :o)"), host_)
                .bind(QStringLiteral("n"), row.first)
                .bind(QStringLiteral("v"), row.second)
                .bind(QStringLiteral("o"), order--)
                .exec();
        }
    }

    static test::TestDatabase *db_;
    QSqlDatabase host_;
};
test::TestDatabase *ModuleLifetime::db_ = nullptr;

} // namespace

TEST_F(ModuleLifetime, HandOverReadsSessionRowsOnceInOrderAndSetsTheLanguage)
{
    // Written in reverse order of n_value; an unmarked row is not the module's.
    writeSession({{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3")},
                  {QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("1")},
                  {QStringLiteral("OUTRO"), QStringLiteral("x")}});
    SynchroniseWithHost(&host_);
    // Only the *BDE* rows become parameters, with the prefix removed and in ascending n_value:
    // DEFAULT COMPANY (2) before LANGUAGE (3).
    EXPECT_EQ(DataModule_Library->Params(),
              (QStringList{QStringLiteral("DEFAULT COMPANY=1"), QStringLiteral("LANGUAGE=3")}));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 3);
    // The module's rows are deleted after reading, while the unmarked OUTRO row stays.
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM mervo.mervo_session WHERE name LIKE '*BDE*%'")).toInt(), 0);
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM mervo.mervo_session")).toInt(), 1);

    // A second hand-over without new rows: empty list, language back to Portuguese.
    SynchroniseWithHost(&host_);
    EXPECT_TRUE(DataModule_Library->Params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 1);
    SqlQuery(QStringLiteral("DELETE FROM mervo.mervo_session"), host_).exec();
}

TEST_F(ModuleLifetime, LanguageOfTheParameterList)
{
    const struct {
        QStringList params;
        int language;
    } cases[] = {
        {{}, 1},
        {{QStringLiteral("LANGUAGE=PT")}, 1},
        {{QStringLiteral("LANGUAGE=2")}, 2},
        {{QStringLiteral("SERVER NAME=x"), QStringLiteral("language= 3")}, 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageFromParams(c.params), c.language) << c.params.join(u';').toStdString();
}

TEST_F(ModuleLifetime, AClosedHostConnectionIsRefusedWithAMessage)
{
    test::ScriptedPresenterScope ui;
    QSqlDatabase closed;
    // A closed handle and a null pointer each bring up one message box and leave the module
    // objects in place.
    SynchroniseWithHost(&closed);
    SynchroniseWithHost(nullptr);
    ASSERT_EQ(ui->items(test::PresentedItem::Kind::MessageBox).size(), 2);
    EXPECT_TRUE(ui->last().text.contains(QStringLiteral("não está aberta")));
    EXPECT_TRUE(ModuleObjectsExist());
}

TEST_F(ModuleLifetime, ModalOpeningChecksTheServerClock)
{
    SynchroniseWithHost(&host_);
    const QDateTime server = SqlQuery::scalar(QStringLiteral("SELECT localtimestamp(0)")).toDateTime();
    // Local offsets just inside and just outside three hours, in both directions.
    const struct {
        qint64 localMinusServerSeconds;
        bool listShown;
    } cases[] = {
        {-(2 * 3600 + 59 * 60), true},  // server 2h59m ahead
        {2 * 3600 + 59 * 60, true},     // server 2h59m behind
        {-(3 * 3600 + 60), false},      // server 3h01m ahead
        {3 * 3600 + 60, false},         // server 3h01m behind
    };
    for (const auto &c : cases) {
        test::ScriptedPresenterScope ui;
        // Shifts only the local clock by the case's offset from the real time; the server keeps
        // its own time.
        localClock() = [=] { return QDateTime::currentDateTime().addSecs(c.localMinusServerSeconds); };
        // With a modal opening, a difference within range shows the list as a dialog, and a larger
        // one shows the message box instead.
        OpenOrderList(true);
        const auto dialogs = ui->items(test::PresentedItem::Kind::Dialog);
        const auto boxes = ui->items(test::PresentedItem::Kind::MessageBox);
        EXPECT_EQ(dialogs.size(), c.listShown ? 1 : 0) << c.localMinusServerSeconds;
        EXPECT_EQ(boxes.size(), c.listShown ? 0 : 1) << c.localMinusServerSeconds;
        if (!boxes.isEmpty()) {
            EXPECT_EQ(boxes.first().text, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        }
        EXPECT_EQ(F_PesagemDesossa(), nullptr); // freed in both cases
    }
    Q_UNUSED(server);
}

TEST(ServerClock, ExactlyThreeHoursApartPasses)
{
    // ClocksAgree accepts a difference of exactly three hours each way; one second more, or a
    // whole day, fails.
    const QDateTime server(QDate(2026, 12, 15), QTime(12, 0, 0));
    EXPECT_TRUE(ClocksAgree(server, server.addSecs(3 * 3600)));
    EXPECT_TRUE(ClocksAgree(server, server.addSecs(-3 * 3600)));
    EXPECT_FALSE(ClocksAgree(server, server.addSecs(3 * 3600 + 1)));
    EXPECT_FALSE(ClocksAgree(server, server.addSecs(-3 * 3600 - 1)));
    EXPECT_FALSE(ClocksAgree(server, server.addDays(1)));
}

TEST_F(ModuleLifetime, NonModalOpeningSkipsTheClockAndKeepsTheWindow)
{
    SynchroniseWithHost(&host_);
    test::ScriptedPresenterScope ui;
    // A whole day apart, which the modal clock check would refuse.
    localClock() = [] { return QDateTime::currentDateTime().addDays(1); };
    OpenOrderList(false);
    ASSERT_NE(F_PesagemDesossa(), nullptr);
    EXPECT_TRUE(F_PesagemDesossa()->isVisible());
    EXPECT_TRUE(ui->items(test::PresentedItem::Kind::MessageBox).isEmpty());
}

TEST_F(ModuleLifetime, ExitClearsEveryReferenceAndASecondExitFreesNothing)
{
    OpenOrderList(false);
    FreeModuleObjects();
    // Every module-wide pointer is reset to null, so the second FreeModuleObjects finds nothing to
    // free.
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(F_PesagemDesossa(), nullptr);
    FreeModuleObjects();
    EXPECT_FALSE(ModuleObjectsExist());
}

TEST_F(ModuleLifetime, SecondOpeningBringsTheOpenListForwardAndExitLeavesNoList)
{
    SynchroniseWithHost(&host_);
    test::ScriptedPresenterScope ui;
    const auto lists = [] {
        int count = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            count += qobject_cast<TF_PesagemDesossa *>(w) != nullptr;
        return count;
    };
    OpenOrderList(false);
    TF_PesagemDesossa *first = F_PesagemDesossa();
    ASSERT_NE(first, nullptr);
    // Minimized so the test can see whether a second opening restores it.
    first->showMinimized();

    // Neither a non-modal nor a modal reopening makes a second list; the existing one is brought
    // forward and no dialog is presented.
    for (const bool modal : {false, true}) {
        OpenOrderList(modal);
        EXPECT_EQ(F_PesagemDesossa(), first) << modal;
        EXPECT_EQ(lists(), 1) << modal;
    }
    EXPECT_FALSE(first->isMinimized());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(ui->items(test::PresentedItem::Kind::Dialog).isEmpty());

    FreeModuleObjects();
    // Posted deletions are processed so freed windows are really gone before they are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(lists(), 0);
}

TEST_F(ModuleLifetime, TwoHostsHandingOverAtOnceKeepTheirOwnRows)
{
    // A second host connection, writing its own session rows.
    QSqlDatabase other = db_->openConnection(QStringLiteral("other_host"));
    const auto write = [](const QSqlDatabase &host, const QString &language, const QString &company) {
        SqlQuery(QStringLiteral("INSERT INTO mervo.mervo_session (name, c_value, n_value) "
                                "VALUES ('*BDE*LANGUAGE', :l, 1), ('*BDE*DEFAULT COMPANY', :c, 2)"),
                 host)
            .bind(QStringLiteral("l"), language)
            .bind(QStringLiteral("c"), company)
            .exec();
    };
    write(host_, QStringLiteral("2"), QStringLiteral("1"));
    write(other, QStringLiteral("3"), QStringLiteral("7"));

    // Each hand-over reads only the rows its own host wrote, although both hosts' rows were
    // written before either hand-over.
    SynchroniseWithHost(&host_);
    EXPECT_EQ(DataModule_Library->Params(), (QStringList{QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=1")}));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 2);

    SynchroniseWithHost(&other);
    EXPECT_EQ(DataModule_Library->Params(), (QStringList{QStringLiteral("LANGUAGE=3"), QStringLiteral("DEFAULT COMPANY=7")}));
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 3);
    // Both hand-overs deleted their rows, so none remain.
    EXPECT_EQ(SqlQuery::scalar(QStringLiteral("SELECT count(*) FROM mervo.mervo_session"), {}).toInt(), 0);

    // The hand-over made other the shared connection, so host_ is made shared again before other
    // is dropped.
    SetDataBase(host_);
    other = QSqlDatabase();
    test::TestDatabase::closeConnection(QStringLiteral("other_host"));
}

TEST_F(ModuleLifetime, FailingHandOverShowsTheErrorWindowAndASecondHandOverWorks)
{
    test::ScriptedPresenterScope ui;
    // With the table renamed, the hand-over's statements fail; SynchroniseWithHost must show the
    // error window and not throw.
    SqlQuery(QStringLiteral("ALTER TABLE mervo.mervo_session RENAME TO mervo_session_fora"), host_).exec();
    EXPECT_NO_THROW(SynchroniseWithHost(&host_));
    SqlQuery(QStringLiteral("ALTER TABLE mervo.mervo_session_fora RENAME TO mervo_session"), host_).exec();
    ASSERT_EQ(ui->items().size(), 1);
    EXPECT_EQ(ui->last().dialogClass, QStringLiteral("mervo::TF_Erro"));
    // The technical message names the table the failing statement used.
    EXPECT_TRUE(F_Erro->sMensagemTecnica.contains(QStringLiteral("mervo_session"))) << F_Erro->sMensagemTecnica.toStdString();

    writeSession({{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3")}});
    // With the table back, a new hand-over succeeds and presents nothing new.
    SynchroniseWithHost(&host_);
    EXPECT_EQ(ui->items().size(), 1);
    EXPECT_EQ(DataModule_Library->Params(), QStringList{QStringLiteral("LANGUAGE=3")});
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->activeLanguage(), 3);
}
