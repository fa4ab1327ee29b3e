#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QTranslator;

namespace mervo {

// The module's language: 1 Portuguese (the texts as written), 2 Spanish, 3 English. Switching
// installs the Qt Linguist catalogue of the language (embedded in the library as
// ":/i18n/mervo_<code>.qm") in the application; Qt then sends QEvent::LanguageChange to every
// window, and each window of the module retranslates its texts in changeEvent(). A text that a
// catalogue lacks, or a catalogue that cannot be loaded, shows the Portuguese text.
class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };

    explicit LanguageDispatcher(QObject *parent = nullptr);
    ~LanguageDispatcher() override;

    int activeLanguage() const { return active_; }
    // Any number other than 2 or 3 selects Portuguese.
    void setActiveLanguage(int language);

    // The language's name in the active language.
    static QString languageName(int language);
    // Resource path of the language's catalogue; empty for Portuguese.
    static QString cataloguePath(int language);

signals:
    void activeLanguageChanged(int language);

private:
    int active_ = Portuguese;
    std::unique_ptr<QTranslator> translator_;
};

} // namespace mervo
