// The windows in the three languages: what the real widgets show when opened in Spanish or
// English, the change in place when the language switches while they are open, the way back to
// Portuguese, the fallbacks for an unknown language and for a missing or damaged catalogue, a
// report painted in English, and the number and date formats that no language changes.

#include "module/language_dispatcher.h"
#include "production/order_list.h"
#include "production/release_login.h"
#include "production/stop_control.h"
#include "tests/production/production_fixture.h"
#include "ui/common/error_window.h"
#include "ui/common/num_edit.h"
#include "ui/common/widget_presenter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

using namespace mervo;
using namespace mervo::test;

namespace {

// What the windows show in one language (read from the real widgets).
struct LanguageTexts {
    // The number handed to LanguageDispatcher::setActiveLanguage to select this language.
    int language;
    // Used by PrintTo, by SCOPED_TRACE and as the suffix of the parameterized test names, so it
    // must stay made of letters, digits or underscores as GoogleTest requires.
    const char *name;
    // order list
    const char *orderListTitle, *iniciar, *sair, *produtoColumn, *plannedColumn, *situacaoStarted, *filterScheduled;
    // stop control
    const char *stopTitle, *stopHeading, *voltar;
    // release login
    const char *loginTitle, *loginPrompt, *ok, *cancel;
    // error window
    const char *errorTitle, *errorOk, *errorClose;
    // the logoff question box
    const char *confirmation, *logoffQuestion, *yes, *no;
};

// Lets GoogleTest print a parameter by its name in failure messages instead of dumping the
// struct's bytes.
void PrintTo(const LanguageTexts &texts, std::ostream *os) { *os << texts.name; }

// Button captions keep their "&" mnemonic markers because QAbstractButton::text() returns them;
// the column and filter texts may coincide, as "Programada" does here.
const LanguageTexts kPortuguese{
    1, "Portuguese",
    "Entrada Produção", "I&niciar", "&Sair", "Produto", "Programada", "Iniciada", "Programada",
    "Controle Parada Produção", "Estação de Trabalho Parada", "&Voltar",
    "Login para Liberação", "Digite o nome e a Senha do Usuário", "&OK", "&Cancela",
    "Mensagem", "&OK", "Fechar",
    "Confirmação", "Confirma o Logoff da Aplicação?", "&Sim", "&Não"};

const LanguageTexts kSpanish{
    2, "Spanish",
    "Entrada de Producción", "I&niciar", "&Salir", "Producto", "Programada", "Iniciada", "Programada",
    "Control de Paradas de Producción", "Estación de Trabajo Parada", "&Volver",
    "Inicio de sesión para liberación", "Ingrese el nombre y la contraseña del usuario", "&Aceptar", "&Cancelar",
    "Mensaje", "&Aceptar", "Cerrar",
    "Confirmación", "¿Confirma el cierre de sesión de la aplicación?", "&Sí", "&No"};

// Only in English do the "Planned" column and the "Scheduled" filter differ, so a mix-up between
// those two fields shows up only with this entry.
const LanguageTexts kEnglish{
    3, "English",
    "Production Entry", "&Start", "E&xit", "Product", "Planned", "Started", "Scheduled",
    "Production Stop Control", "Workstation Stopped", "&Back",
    "Release Login", "Enter the user name and password", "&OK", "&Cancel",
    "Message", "&OK", "Close",
    "Confirmation", "Log off from the application?", "&Yes", "&No"};

// The expected texts are UTF-8 literals with accents, so they are converted with fromUtf8 before
// being compared with widget text.
QString u(const char *text) { return QString::fromUtf8(text); }

// Lets the windows take the language change Qt posts to them.
void deliverLanguageChange() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); }

// Finds the column through gridColumn by its field name, so the check does not depend on the order
// of the grid's columns.
QString columnTitle(const TF_PesagemDesossa &w, const QString &field)
{
    return w.gridModel->horizontalHeaderItem(w.gridColumn(field))->text();
}

// The text of a grid cell of an order.
QString cell(const TF_PesagemDesossa &w, qint64 order, const QString &field)
{
    // Finds the query row of the order first, then the grid item whose Qt::UserRole + 1 data holds
    // that row number; an order absent from the query gives an empty string.
    for (int row = 0; row < w.Q_PesagemDesossa.RecordCount(); ++row) {
        if (w.Q_PesagemDesossa.value(row, QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong() != order)
            continue;
        // Searches the whole tree (MatchRecursive) from the first cell and stops at the first hit.
        const QModelIndexList hits =
            w.gridModel->match(w.gridModel->index(0, 0), Qt::UserRole + 1, row, 1, Qt::MatchExactly | Qt::MatchRecursive);
        // siblingAtColumn moves from the matched item to the field's column in the same grid row,
        // giving the displayed, translated text rather than the query value.
        return hits.isEmpty() ? QString() : hits.first().siblingAtColumn(w.gridColumn(field)).data().toString();
    }
    return QString();
}

// The windows of the order panel and the error window, open together.
struct OpenWindows {
    // Only the order list gets FormShow; the stop control window is not created here but reached
    // through orderList->ControleParada.
    OpenWindows()
    {
        orderList = std::make_unique<TF_PesagemDesossa>();
        orderList->FormShow();
        login = std::make_unique<TF_LoginLiberacaoPesagemDesossa>();
        error = std::make_unique<TF_Erro>();
    }
    std::unique_ptr<TF_PesagemDesossa> orderList;
    std::unique_ptr<TF_LoginLiberacaoPesagemDesossa> login;
    std::unique_ptr<TF_Erro> error;
};

// Checks each language-dependent text the tests look at across the four windows; SCOPED_TRACE tags
// each failure with the expected language's name.
void expectTexts(const OpenWindows &w, const LanguageTexts &t)
{
    SCOPED_TRACE(t.name);
    const TF_PesagemDesossa &list = *w.orderList;
    EXPECT_EQ(list.windowTitle(), u(t.orderListTitle));
    EXPECT_EQ(list.btnIniciar->text(), u(t.iniciar));
    EXPECT_EQ(list.B_Sair->text(), u(t.sair));
    EXPECT_EQ(columnTitle(list, QStringLiteral("CODIGO_PRODUTO")), u(t.produtoColumn));
    EXPECT_EQ(columnTitle(list, QStringLiteral("QUANTIDADE")), u(t.plannedColumn));
    // Order 5001's situation cell must show the translated word, while the query row below keeps
    // "Iniciada".
    EXPECT_EQ(cell(list, 5001, QStringLiteral("SITUACAO_TABELA_PCP")), u(t.situacaoStarted));
    EXPECT_EQ(list.chkProgramada->text(), u(t.filterScheduled));
    // The data behind the grid stays as the database has it.
    EXPECT_EQ(list.Q_PesagemDesossa.value(0, QStringLiteral("SITUACAO_TABELA_PCP")).toString(), QStringLiteral("Iniciada"));

    // The stop control is reached through the order list, so it must follow a language switch
    // without being reopened.
    const TF_ControleParadaProducao &stop = *list.ControleParada;
    EXPECT_EQ(stop.windowTitle(), u(t.stopTitle));
    EXPECT_EQ(stop.lblTitulo->text(), u(t.stopHeading));
    EXPECT_EQ(stop.B_Voltar->text(), u(t.voltar));

    EXPECT_EQ(w.login->windowTitle(), u(t.loginTitle));
    EXPECT_EQ(w.login->Label1->text(), u(t.loginPrompt));
    EXPECT_EQ(w.login->SpeedButton2->text(), u(t.ok));
    EXPECT_EQ(w.login->SpeedButton1->text(), u(t.cancel));

    EXPECT_EQ(w.error->windowTitle(), u(t.errorTitle));
    EXPECT_EQ(w.error->SpeedButton1->text(), u(t.errorOk));
    EXPECT_EQ(w.error->Fechar1->text(), u(t.errorClose));
}

// What a real message box showed: its caption, text and button captions.
struct ShownBox {
    QString caption, text;
    QStringList buttons;
    // Set only when askLogoff switched the language under the box: true when the box still had a
    // caption, a text and exactly two non-empty button captions after the switch.
    bool readableAfterSwitch = false;
};

// Presses the logoff button with the real presenter and answers "No" in the box that opens,
// after reading it (and, when `switchTo` is given, after switching the language under it).
ShownBox askLogoff(TF_ControleParadaProducao &stop, LanguageDispatcher &dispatcher, int switchTo = 0)
{
    ShownBox shown;
    // setPresenter returns the presenter it replaces; the real WidgetPresenter is swapped in so a
    // real QMessageBox opens, and the previous one is put back after the click.
    std::unique_ptr<Presenter> scripted = setPresenter(std::make_unique<WidgetPresenter>());
    // A zero-delay timer fires only once an event loop runs, here the modal box's own loop inside
    // B_LogoffClick, so the box exists when the lambda reads it.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // When the active modal widget is not a message box, nothing is read or clicked and shown
        // stays empty.
        if (!box)
            return;
        auto read = [&] {
            shown.caption = box->windowTitle();
            shown.text = box->text();
            shown.buttons.clear();
            for (QAbstractButton *button : box->buttons())
                shown.buttons.append(button->text());
        };
        read();
        // switchTo defaults to 0, meaning no switch; otherwise the box is read again after the
        // language change has been delivered to it.
        if (switchTo) {
            dispatcher.setActiveLanguage(switchTo);
            deliverLanguageChange();
            const ShownBox before = shown;
            read();
            shown.readableAfterSwitch = !shown.caption.isEmpty() && !shown.text.isEmpty()
                                        && !shown.buttons.contains(QString()) && shown.buttons.size() == 2;
            // The caption read before the switch is kept, so the caller sees what the box opened
            // with; the second reading only feeds readableAfterSwitch.
            shown.caption = before.caption;
        }
        // Clicks the button with NoRole, the "No" answer, so the logoff is refused and the windows
        // stay open for the rest of the test.
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::NoRole)
                button->click();
        }
    });
    // Blocks in the box's event loop until the timer lambda has answered.
    stop.B_LogoffClick();
    setPresenter(std::move(scripted));
    return shown;
}

class WindowLanguageTest : public ProductionTest {
protected:
    // Puts the dispatcher back to Portuguese and delivers the change before the base teardown, so
    // the next test starts in Portuguese whatever this one switched to.
    void TearDown() override
    {
        dispatcher.setActiveLanguage(LanguageDispatcher::Portuguese);
        deliverLanguageChange();
        ProductionTest::TearDown();
    }
    LanguageDispatcher dispatcher;
};

class OpenedInLanguage : public WindowLanguageTest, public ::testing::WithParamInterface<LanguageTexts> {};

TEST_P(OpenedInLanguage, WindowsShowTheLanguageAndGoBackToPortugueseInPlace)
{
    const LanguageTexts &t = GetParam();
    // Opened in Portuguese before any switch, to check the change in place.
    OpenWindows before; // open while the language changes
    expectTexts(before, kPortuguese);

    // The windows opened above take the new language only when deliverLanguageChange sends them
    // the posted events.
    dispatcher.setActiveLanguage(t.language);
    deliverLanguageChange();
    expectTexts(before, t);

    {
        // Windows built after the switch must come up already translated; the block destroys them
        // before the switch back.
        OpenWindows after; // opened in the language
        expectTexts(after, t);
        const ShownBox box = askLogoff(*after.orderList->ControleParada, dispatcher);
        EXPECT_EQ(box.caption, u(t.confirmation));
        EXPECT_EQ(box.text, u(t.logoffQuestion));
        EXPECT_EQ(box.buttons, (QStringList{u(t.yes), u(t.no)}));
    }

    // The windows that saw both switches must end up in Portuguese again, as must the logoff box
    // they open afterwards.
    dispatcher.setActiveLanguage(LanguageDispatcher::Portuguese);
    deliverLanguageChange();
    expectTexts(before, kPortuguese);
    const ShownBox box = askLogoff(*before.orderList->ControleParada, dispatcher);
    EXPECT_EQ(box.caption, u(kPortuguese.confirmation));
    EXPECT_EQ(box.buttons, (QStringList{u(kPortuguese.yes), u(kPortuguese.no)}));
}

// Names the instances after LanguageTexts::name, so they end in /Spanish and /English.
INSTANTIATE_TEST_SUITE_P(Languages, OpenedInLanguage, ::testing::Values(kSpanish, kEnglish),
                         [](const auto &language) { return std::string(language.param.name); });

TEST_F(WindowLanguageTest, AMessageOpenWhileTheLanguageChangesStaysReadable)
{
    // Set without delivering the change, so the windows below are built in Spanish from the start.
    dispatcher.setActiveLanguage(LanguageDispatcher::Spanish);
    OpenWindows windows;
    // Switches to English while the Spanish box is modal; the kept caption is the Spanish one, and
    // the box must still be readable after the switch.
    const ShownBox box = askLogoff(*windows.orderList->ControleParada, dispatcher, LanguageDispatcher::English);
    EXPECT_EQ(box.caption, u(kSpanish.confirmation));
    EXPECT_TRUE(box.readableAfterSwitch);
    // Delivers any change still pending after the box has closed, before checking the windows
    // behind it.
    deliverLanguageChange();
    expectTexts(windows, kEnglish); // the windows behind it follow
}

TEST_F(WindowLanguageTest, TheSituationFilterSelectsTheSameOrdersInEveryLanguage)
{
    // The boxes show translated situations, but the statement still compares the Portuguese
    // words of the data.
    for (int language : {LanguageDispatcher::English, LanguageDispatcher::Spanish}) {
        dispatcher.setActiveLanguage(language);
        TF_PesagemDesossa list;
        list.FormShow();
        // Looks up the combo entry whose data is 3; the ASSERT ends this test if no such entry
        // exists.
        const int industrial = list.DBLookupComboBox2->findData(3); // steps Moagem, Embutimento
        ASSERT_GE(industrial, 0);
        list.DBLookupComboBox2->setCurrentIndex(industrial);
        // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the
        // signal is emitted here to run the window's handler.
        emit list.DBLookupComboBox2->activated(industrial);
        ASSERT_FALSE(list.pnlFiltraSituacao->isHidden());
        EXPECT_EQ(list.chkIniciado->text(), language == LanguageDispatcher::English ? QStringLiteral("Active") : QStringLiteral("Activa"));
        EXPECT_EQ(list.Q_PesagemDesossa.RecordCount(), 1) << language;
        // The grid cell of order 5008 shows the same translated word as the check box, while the
        // query compares the Portuguese word.
        EXPECT_EQ(cell(list, 5008, QStringLiteral("SITUACAO_OP")), list.chkIniciado->text());
        // Toggling the box reruns the query, which must drop from one order to none in both
        // languages.
        list.chkIniciado->click();
        EXPECT_EQ(list.Q_PesagemDesossa.RecordCount(), 0) << language;
    }
}

TEST_F(WindowLanguageTest, AnUnknownLanguageNumberGivesPortuguese)
{
    dispatcher.setActiveLanguage(LanguageDispatcher::English);
    OpenWindows windows;
    // None of these is a language number used by the LanguageTexts above.
    for (int number : {0, 4, -1, 99}) {
        // English is set first each time, so each unknown number is a switch away from a
        // non-Portuguese language, showing the fallback resets rather than keeping the previous
        // language.
        dispatcher.setActiveLanguage(LanguageDispatcher::English);
        dispatcher.setActiveLanguage(number);
        deliverLanguageChange();
        EXPECT_EQ(dispatcher.activeLanguage(), LanguageDispatcher::Portuguese) << number;
        expectTexts(windows, kPortuguese);
    }
}

TEST_F(WindowLanguageTest, AMissingOrDamagedCatalogueGivesPortugueseTexts)
{
    QTemporaryDir folder;
    QFile damaged(folder.filePath(QStringLiteral("mervo_es.qm")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The explicit length of 20 keeps the bytes after the embedded '\0', which the one-argument
    // QByteArray constructor would cut off; the content only has to be something other than a
    // valid catalogue.
    damaged.write(QByteArray("not a catalogue\0\x3c\xb8\x64\x18", 20));
    damaged.close();
    // A zero-length file under the English catalogue name.
    QFile empty(folder.filePath(QStringLiteral("mervo_en.qm"))); // cut off: no messages
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // setCatalogueFolder returns the folder it replaces, which is restored at the end so later
    // tests read the usual catalogues.
    const QString previous = LanguageDispatcher::setCatalogueFolder(folder.path());
    OpenWindows windows;
    for (int language : {LanguageDispatcher::Spanish, LanguageDispatcher::English}) {
        dispatcher.setActiveLanguage(language);
        deliverLanguageChange();
        // Neither file is accepted, so no module catalogue is installed and the windows keep their
        // Portuguese texts.
        EXPECT_FALSE(dispatcher.moduleCatalogueInstalled()) << language;
        expectTexts(windows, kPortuguese);
    }
    // A folder that does not exist, for the missing-catalogue case.
    LanguageDispatcher::setCatalogueFolder(folder.filePath(QStringLiteral("missing")));
    dispatcher.setActiveLanguage(LanguageDispatcher::Spanish);
    deliverLanguageChange();
    expectTexts(windows, kPortuguese);
    LanguageDispatcher::setCatalogueFolder(previous);
}

TEST_F(WindowLanguageTest, QtsOwnTextsFollowTheLanguage)
{
    // Qt's standard buttons as a window that opens now shows them (English is Qt's own source).
    for (auto [language, yes, no] : {std::tuple{LanguageDispatcher::Spanish, "&Sí", "&No"},
                                     std::tuple{LanguageDispatcher::English, "&Yes", "&No"},
                                     std::tuple{LanguageDispatcher::Portuguese, "&Sim", "&Não"}}) {
        dispatcher.setActiveLanguage(language);
        deliverLanguageChange();
        // Built after each switch, so its standard buttons take their texts from Qt's own
        // translation for the active language.
        QMessageBox box(QMessageBox::Question, QStringLiteral("x"), QStringLiteral("y"), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), u(yes)) << language;
        EXPECT_EQ(box.button(QMessageBox::No)->text(), u(no)) << language;
    }
}

TEST_F(WindowLanguageTest, AReportPaintedInEnglishHasEnglishTitlesAndTheStationsFormats)
{
    // A single inconsistency row, so the report has exactly one detail line.
    exec(QStringLiteral("INSERT INTO mervo_fis.inconsistencia_contabilizacao "
                        "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                        "VALUES (1, DATE '2026-03-01', 'CH', 'NF', '1234.500', 'Conta contábil inexistente')"));
    // Constructed before the switch, so its texts must change in place before the report is built.
    TF_ProcessarContabilizacaoInconsistencia window; // opened in Portuguese, printed in English
    dispatcher.setActiveLanguage(LanguageDispatcher::English);
    deliverLanguageChange();
    // The query must find exactly the one row inserted above.
    ASSERT_EQ(window.AbreInconsistencias(), 1);
    window.RelatorioBeforePrint();
    // Fixes the issue date so the footer reads "Issued: 02/03/2026" whatever day the test runs.
    window.Relatorio.Emissao = QDate(2026, 3, 2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    renderToPdf(window.Relatorio, path);
    QProcess text;
    // -layout keeps each report line on one text line, and "-" sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    // The titles are in English, while the dates stay day/month/year and "1234.500" keeps its
    // form, since the station's formats do not follow the language.
    for (const char *expected : {"Accounting Posting Inconsistencies Report", "Company", "Date", "Doc. type", "Description",
                                 "Issued: 02/03/2026", "Page: 1", "01/03/2026", "1234.500"})
        EXPECT_TRUE(content.contains(u(expected))) << expected << "\n" << content.toStdString();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Accounting Inconsistencies"));
}

TEST_F(WindowLanguageTest, NumbersKeepTheStationsFormatInEveryLanguage)
{
    // The station's format: "." for decimals, "," for thousands, three decimals.
    const QLocale previous;
    // Makes US English the default locale as the station's format; the previous default is
    // restored at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TNumEdit peso;
    peso.setDecimals(3);
    peso.setValue(1234.5);
    for (int language : {LanguageDispatcher::Spanish, LanguageDispatcher::English, LanguageDispatcher::Portuguese}) {
        dispatcher.setActiveLanguage(language);
        deliverLanguageChange();
        // 1234.5 with three decimals in the station's format gives "1,234.500" in each language.
        EXPECT_EQ(peso.unfocusedText(), QStringLiteral("1,234.500")) << language;
        EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(".")) << language;
    }
    QLocale::setDefault(previous);
}

} // namespace
