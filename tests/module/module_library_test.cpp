// The module library as a host uses it: loaded with dlopen, driven only through its exports.

#include "tests/support/test_database.h"

#include <QApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using DBSyncFn = void (*)(void *, void *, void *);
using OpenFn = void (*)(void *, unsigned char);
using ExitFn = void (*)();

// Returns the visible top-level window named F_PesagemDesossa, or nullptr; it shows whether the
// library's open call displayed the list and whether LibExit removed it.
QWidget *shownOrderList()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("F_PesagemDesossa") && w->isVisible())
            return w;
    return nullptr;
}

// Warnings Qt reports while the library loads (its module-wide objects are made then, before
// every initialiser of the library is guaranteed to have run).
QStringList loadWarnings;
// Records warning, critical and fatal messages; debug and info messages are dropped.
void recordWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        loadWarnings << message;
}

// Runs nm -D --defined-only on the library and keeps the names of lines typed T. The names are
// sorted so the comparison ignores nm's order.
QStringList exportedFunctions()
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(MERVO_MODULE_FILE)});
    nm.waitForFinished();
    QStringList names;
    for (const QString &line : QString::fromUtf8(nm.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        if (parts.size() == 3 && parts[1] == QLatin1String("T"))
            names << parts[2];
    }
    names.sort();
    return names;
}

} // namespace

TEST(ModuleLibrary, ExportsExactlyTheThreeEntryPoints)
{
    // Expected names are in sorted order to match exportedFunctions.
    EXPECT_EQ(exportedFunctions(),
              (QStringList{QStringLiteral("DBSync"), QStringLiteral("Ex_F_PesagemDesossa"), QStringLiteral("LibExit")}));
}

TEST(ModuleLibrary, HostCallSequenceThroughDlopen)
{
    // A fresh database for this test, filled with demo data by the load-demo script run as
    // postgres.
    mervo::test::TestDatabase db(QStringLiteral("library"));
    QProcess load;
    load.setProcessChannelMode(QProcess::MergedChannels);
    load.start(qEnvironmentVariable("MERVO_SOURCE_DIR") + QStringLiteral("/platform/database/demo/load-demo"),
               {QStringLiteral("-h"), mervo::test::TestCluster::socketDir(), QStringLiteral("-p"),
                QString::number(mervo::test::TestCluster::port()), QStringLiteral("-U"), QStringLiteral("postgres"),
                QStringLiteral("-d"), db.name()});
    // Allows up to two minutes for the demo load; the script's merged output is printed if it
    // exits with an error.
    ASSERT_TRUE(load.waitForFinished(120000));
    ASSERT_EQ(load.exitCode(), 0) << load.readAll().toStdString();

    // The host: logged in as the demo operator, company chosen, session rows written.
    qputenv("ClientName", "BALANCA01");
    // The demo operator's own password opens no table; the host works as the application login
    // with the role password, bound to the operator by a ticket of the operator's own login.
    {
        QSqlDatabase own = db.openConnection(QStringLiteral("own"), QStringLiteral("operador"), QStringLiteral("desossa"));
        ASSERT_TRUE(own.isOpen());
        EXPECT_FALSE(QSqlQuery(own).exec(QStringLiteral(
            "INSERT INTO mervo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso) VALUES (990001, 5001, 1, 1)")));
        // The operator's own login cannot switch to the application role either.
        EXPECT_FALSE(QSqlQuery(own).exec(QStringLiteral("SET ROLE mervo_user")));
    }
    mervo::test::TestDatabase::closeConnection(QStringLiteral("own"));
    // The host's session: the application login, bound to the operator by a ticket.
    QSqlDatabase host = db.openOperatorSession(QStringLiteral("host"), QStringLiteral("operador"), QStringLiteral("desossa"));
    ASSERT_TRUE(host.isOpen());
    QSqlQuery(host).exec(QStringLiteral("SELECT pkg_mervo.set_empresa(1)"));
    // The marked session rows the hand-over reads: language 1 and default company 1, ordered by
    // n_value.
    QSqlQuery(host).exec(QStringLiteral("INSERT INTO mervo.mervo_session (name, c_value, n_value) VALUES "
                                        "('*BDE*LANGUAGE', '1', 1), ('*BDE*DEFAULT COMPANY', '1', 2)"));

    // The handler is installed only around dlopen, so only messages raised while the library loads
    // are recorded.
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    // RTLD_NOW resolves every symbol at load, so an unresolved one makes dlopen fail here instead
    // of at a later call.
    void *library = dlopen(MERVO_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    qInstallMessageHandler(previous);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_TRUE(loadWarnings.isEmpty()) << loadWarnings.join(u'\n').toStdString();
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(library, "DBSync"));
    auto open = reinterpret_cast<OpenFn>(dlsym(library, "Ex_F_PesagemDesossa"));
    auto libExit = reinterpret_cast<ExitFn>(dlsym(library, "LibExit"));
    ASSERT_TRUE(dbSync && open && libExit);

    // Hands the host's connection to the library; afterwards the session table is empty, so the
    // rows were read and deleted.
    dbSync(reinterpret_cast<void *>(0x1), &host, reinterpret_cast<void *>(0x2));
    QSqlQuery rows(host);
    rows.exec(QStringLiteral("SELECT count(*) FROM mervo.mervo_session"));
    rows.next();
    EXPECT_EQ(rows.value(0).toInt(), 0);

    // Opens the order list, which must then be visible with its Portuguese title.
    open(nullptr, 0);
    QWidget *list = shownOrderList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Entrada Produção"));

    // LibExit removes the list; a second call must not crash before the library is unloaded.
    libExit();
    EXPECT_EQ(shownOrderList(), nullptr);
    libExit();
    dlclose(library);

    // The last handle copy is dropped before its connection name is removed.
    host = QSqlDatabase();
    mervo::test::TestDatabase::closeConnection(QStringLiteral("host"));
}
