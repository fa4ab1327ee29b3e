/*
 * Tests the module's LanguageDispatcher: where its catalogues are found, how switching the active
 * language retranslates open windows through QEvent::LanguageChange, and that freeing the data
 * module removes its catalogue. TestWindow sets its labels in retranslate(), calling it from its
 * constructor and on each language change. waitUntil runs the event loop until the change reaches
 * the window.
 */
#include "module/data_module.h"
#include "module/language_dispatcher.h"
#include "core/language.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace mervo;

namespace {
// A window of the module in miniature: it sets its texts in retranslate() and calls it on
// QEvent::LanguageChange, as every window of the module does.
class TestWindow : public QWidget {
public:
    TestWindow()
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(idioma);
        layout->addWidget(semTraducao);
        // Texts are set at construction, so a window made after a switch starts in the active
        // language.
        retranslate();
    }
    void retranslate()
    {
        idioma->setText(LanguageDispatcher::languageName(LanguageDispatcher::Portuguese));
        // Translated in the dispatcher's context but absent from every catalogue, so it stays
        // Portuguese in every language.
        semTraducao->setText(QCoreApplication::translate("mervo::LanguageDispatcher", "Texto sem tradução"));
        // Counts retranslate() calls, one from the constructor and one per language change
        // received.
        ++retranslations;
    }
    QLabel *idioma = new QLabel(this);
    QLabel *semTraducao = new QLabel(this);
    int retranslations = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        // Forwards every event, including LanguageChange, to QWidget's own handling.
        QWidget::changeEvent(event);
    }
};

// Runs the event loop in slices of up to 50 ms for at most 5 s, then returns the condition's final
// value, so a timeout yields false and the caller prints the last text seen.
bool waitUntil(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return condition();
}
} // namespace

TEST(LanguageDispatcherTest, CataloguesAreEmbeddedInTheLibrary)
{
    EXPECT_TRUE(QFile::exists(LanguageDispatcher::cataloguePath(LanguageDispatcher::Spanish)));
    EXPECT_TRUE(QFile::exists(LanguageDispatcher::cataloguePath(LanguageDispatcher::English)));
    // Portuguese has no catalogue; its texts are the source strings themselves.
    EXPECT_TRUE(LanguageDispatcher::cataloguePath(LanguageDispatcher::Portuguese).isEmpty());
}

TEST(LanguageDispatcherTest, SwitchingLanguageRetranslatesOpenWindowsWithPortugueseFallback)
{
    TDataModule_Library module;
    LanguageDispatcher *dispatcher = module.siLangDispatcher_Main;
    ASSERT_EQ(dispatcher->objectName(), QStringLiteral("siLangDispatcher_Main"));
    // A new module starts in language 1, Portuguese.
    EXPECT_EQ(dispatcher->activeLanguage(), 1);

    TestWindow window;
    window.show();
    EXPECT_EQ(window.idioma->text(), QStringLiteral("Português"));

    dispatcher->setActiveLanguage(LanguageDispatcher::English);
    EXPECT_TRUE(waitUntil([&] { return window.idioma->text() == QStringLiteral("Portuguese"); }))
        << window.idioma->text().toStdString();
    EXPECT_EQ(window.semTraducao->text(), QStringLiteral("Texto sem tradução")); // not in the catalogue
    EXPECT_EQ(activeLanguage(), 3); // windows keeping their own texts per language follow

    dispatcher->setActiveLanguage(LanguageDispatcher::Spanish);
    EXPECT_TRUE(waitUntil([&] { return window.idioma->text() == QStringLiteral("Portugués"); }))
        << window.idioma->text().toStdString();
    EXPECT_EQ(activeLanguage(), 2);

    // A window opened after the switch starts in the active language.
    TestWindow later;
    EXPECT_EQ(later.idioma->text(), QStringLiteral("Portugués"));

    // Numbers other than 2 and 3 mean Portuguese.
    dispatcher->setActiveLanguage(7);
    EXPECT_EQ(dispatcher->activeLanguage(), 1);
    EXPECT_TRUE(waitUntil([&] { return window.idioma->text() == QStringLiteral("Português"); }))
        << window.idioma->text().toStdString();
    EXPECT_EQ(activeLanguage(), 1);
}

TEST(LanguageDispatcherTest, FreeingTheDataModuleRemovesItsCatalogue)
{
    {
        TDataModule_Library module;
        module.siLangDispatcher_Main->setActiveLanguage(LanguageDispatcher::English);
        EXPECT_EQ(LanguageDispatcher::languageName(LanguageDispatcher::Portuguese), QStringLiteral("Portuguese"));
    }
    // Once the module is destroyed, its English catalogue is gone and the source text comes back.
    EXPECT_EQ(LanguageDispatcher::languageName(LanguageDispatcher::Portuguese), QStringLiteral("Português"));
}
