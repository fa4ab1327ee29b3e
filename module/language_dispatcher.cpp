#include "module/language_dispatcher.h"

#include "core/language.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>

namespace mervo {

LanguageDispatcher::LanguageDispatcher(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
    mervo::setActiveLanguage(active_);
}

LanguageDispatcher::~LanguageDispatcher()
{
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
}

QString LanguageDispatcher::cataloguePath(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral(":/i18n/mervo_es.qm");
    case English: return QStringLiteral(":/i18n/mervo_en.qm");
    default: return QString();
    }
}

QString LanguageDispatcher::languageName(int language)
{
    switch (language) {
    case Spanish: return tr("Espanhol");
    case English: return tr("Inglês");
    default: return tr("Português");
    }
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language != Spanish && language != English)
        language = Portuguese;
    if (language == active_)
        return;
    active_ = language;
    // Windows that keep their own texts per language read the number while they retranslate.
    mervo::setActiveLanguage(language);

    bool notified = false;
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
        notified = true;
    }
    const QString catalogue = cataloguePath(language);
    if (!catalogue.isEmpty()) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(catalogue) && QCoreApplication::installTranslator(translator.get())) {
            translator_ = std::move(translator);
            notified = true;
        }
    }
    // Installing or removing a catalogue tells every window; without one, tell them here.
    if (!notified && QCoreApplication::instance()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    emit activeLanguageChanged(language);
}

} // namespace mervo
