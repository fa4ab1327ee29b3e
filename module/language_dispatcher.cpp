#include "module/language_dispatcher.h"

#include "core/language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

namespace mervo {

namespace {
QString &catalogueFolder()
{
    static QString folder = QStringLiteral(":/i18n");
    return folder;
}

// A catalogue file loaded into a translator, or none when the file is missing or unreadable.
std::unique_ptr<QTranslator> loadCatalogue(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(path) || translator->isEmpty())
        return nullptr;
    return translator;
}
} // namespace

LanguageDispatcher::LanguageDispatcher(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
    mervo::setActiveLanguage(active_);
    // Qt's own texts in Portuguese from the start (the module's texts are Portuguese already).
    installCatalogues(active_);
}

LanguageDispatcher::~LanguageDispatcher()
{
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
    if (qtTranslator_)
        QCoreApplication::removeTranslator(qtTranslator_.get());
}

QString LanguageDispatcher::setCatalogueFolder(const QString &folder)
{
    QString previous = catalogueFolder();
    catalogueFolder() = folder;
    return previous;
}

QString LanguageDispatcher::cataloguePath(int language)
{
    switch (language) {
    case Spanish: return catalogueFolder() + QStringLiteral("/mervo_es.qm");
    case English: return catalogueFolder() + QStringLiteral("/mervo_en.qm");
    default: return QString();
    }
}

QString LanguageDispatcher::qtCatalogueName(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral("qtbase_es");
    case English: return QStringLiteral("qtbase_en");
    default: return QStringLiteral("qtbase_pt_BR");
    }
}

QString LanguageDispatcher::qtCatalogueFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QString LanguageDispatcher::languageName(int language)
{
    switch (language) {
    case Spanish: return tr("Espanhol");
    case English: return tr("Inglês");
    default: return tr("Português");
    }
}

void LanguageDispatcher::installCatalogues(int language)
{
    if (!QCoreApplication::instance())
        return; // no application to translate
    // The new catalogues go in before the old ones come out, so the last language change that
    // the windows see already has the new texts.
    std::unique_ptr<QTranslator> module = loadCatalogue(cataloguePath(language));
    std::unique_ptr<QTranslator> qt = loadCatalogue(qtCatalogueFolder() + u'/' + qtCatalogueName(language) + QStringLiteral(".qm"));
    bool notified = false;
    for (const auto &translator : {qt.get(), module.get()}) {
        if (translator && QCoreApplication::installTranslator(translator))
            notified = true;
    }
    for (auto *old : {&translator_, &qtTranslator_}) {
        if (*old) {
            QCoreApplication::removeTranslator(old->get());
            notified = true;
        }
    }
    translator_ = std::move(module);
    qtTranslator_ = std::move(qt);
    // Installing or removing a catalogue tells every window; without one, tell them here.
    if (!notified && QCoreApplication::instance()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language != Spanish && language != English)
        language = Portuguese;
    if (language == active_)
        return;
    active_ = language;
    // Code that keeps its own texts per language reads the number while it retranslates.
    mervo::setActiveLanguage(language);
    installCatalogues(language);
    emit activeLanguageChanged(language);
}

} // namespace mervo
