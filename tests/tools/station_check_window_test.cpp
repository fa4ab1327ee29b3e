// The station check's window over the checks: one row per check as the checks give them, the
// summary, and the rows in the language chosen.
#include "module/language_dispatcher.h"
#include "tests/support/test_database.h"
#include "tools/station_check/window/station_check_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using mervo::test::TestCluster;
using mervo::test::TestDatabase;
using namespace mervo::check;

namespace {

// Finds the top-level row whose second column equals item exactly and returns its four columns:
// state, item, message and advice. It returns an empty list when no row matches, so value(0) gives
// an empty string.
QStringList linhaDaLista(const QTreeWidget &lista, const QString &item)
{
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *linha = lista.topLevelItem(i);
        if (linha->text(1) == item)
            return {linha->text(0), linha->text(1), linha->text(2), linha->text(3)};
    }
    return {};
}

// The window runs in this process. HOME, XDG_DATA_HOME and the role password are therefore set on
// the test process itself, and the current folder moves to casa until the end of the test.
TEST(StationCheckWindowTest, ListsEveryCheckWithItsSummaryInTheChosenLanguage)
{
    TestDatabase db(QStringLiteral("station_check_window"));
    db.loadScript(QStringLiteral("/platform/database/demo/demo.sql"));
    QTemporaryDir casa;
    ASSERT_TRUE(casa.isValid());
    qputenv("HOME", casa.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", casa.filePath(QStringLiteral(".local/share")).toLocal8Bit());
    qputenv("MERVO_ROLE_PASSWORD", TestDatabase::RolePassword);
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(casa.path()));

    Opcoes opcoes;
    opcoes.terminal = QStringLiteral("BALANCA99");
    TF_VerificacaoEstacao janela(opcoes, ConexaoBanco{TestCluster::socketDir(), TestCluster::port(), db.name()});
    // Runs the checks; the rows and summary are read straight after, with no event loop in
    // between.
    janela.B_VerificarClick();

    const auto *lista = janela.findChild<QTreeWidget *>(QStringLiteral("Lista"));
    const auto *resumo = janela.findChild<QLabel *>(QStringLiteral("LabelResumo"));
    ASSERT_TRUE(lista && resumo);
    EXPECT_EQ(linhaDaLista(*lista, QStringLiteral("Terminal BALANCA99")),
              (QStringList{QStringLiteral("falha"), QStringLiteral("Terminal BALANCA99"),
                           QStringLiteral("não há parâmetros de balança deste terminal na empresa 1"),
                           QStringLiteral("cadastre o terminal nos parâmetros de balança com o nome da estação (ClientName ou o "
                                          "nome do computador) ou informe o nome certo em --terminal")}));
    // The database check passes even though the terminal is unknown.
    EXPECT_EQ(linhaDaLista(*lista, QStringLiteral("Banco de dados")).value(0), QStringLiteral("ok"));
    EXPECT_TRUE(resumo->text().endsWith(QStringLiteral("falha(s)"))) << resumo->text().toStdString();

    mervo::LanguageDispatcher idioma;
    // A language change retitles the window and its states; the next check speaks the language.
    idioma.setActiveLanguage(mervo::LanguageDispatcher::English);
    // Runs pending events so the window has handled the language change before its title and rows
    // are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Station Check"));
    // The existing row's state word is retitled without a new check.
    EXPECT_EQ(linhaDaLista(*lista, QStringLiteral("Terminal BALANCA99")).value(0), QStringLiteral("failure"));
    janela.B_VerificarClick();
    // After the new check only the first three columns are compared.
    EXPECT_EQ(linhaDaLista(*lista, QStringLiteral("Terminal BALANCA99")).mid(0, 3),
              (QStringList{QStringLiteral("failure"), QStringLiteral("Terminal BALANCA99"),
                           QStringLiteral("the terminal has no scale parameters in company 1")}));
    EXPECT_TRUE(resumo->text().endsWith(QStringLiteral("failure(s)"))) << resumo->text().toStdString();
    // Portuguese again, so later tests in the same process see it.
    idioma.setActiveLanguage(mervo::LanguageDispatcher::Portuguese);
    QDir::setCurrent(antes);
}

} // namespace
