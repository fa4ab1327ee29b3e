#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QTranslator;

namespace mervo {

// The module's language: 1 Portuguese (the texts as written), 2 Spanish, 3 English. Switching
// installs in the application the module's Qt Linguist catalogue of the language (embedded in
// the library as ":/i18n/mervo_<code>.qm") and Qt's own catalogue of it (qtbase_<code> from
// Qt's translations folder: standard buttons, dialog boxes, the print preview). Qt then sends
// QEvent::LanguageChange to every window, and each window of the module sets its texts again
// in its retranslate member. A text that a catalogue lacks, or a catalogue that is missing or
// cannot be read, shows the Portuguese text. Number and date formats never follow the
// language: the dispatcher leaves QLocale alone, and the windows format with fixed patterns.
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
    // Path of the language's catalogue in the catalogue folder; empty for Portuguese.
    static QString cataloguePath(int language);
    // Where the module's catalogues are read from (":/i18n", inside the library, unless a test
    // points elsewhere); returns the previous folder. Takes effect at the next switch.
    static QString setCatalogueFolder(const QString &folder);
    // File name of Qt's own catalogue of a language ("qtbase_es") and the folder it is read from.
    static QString qtCatalogueName(int language);
    static QString qtCatalogueFolder();

    // Whether the module's catalogue and Qt's catalogue of the active language were installed.
    bool moduleCatalogueInstalled() const { return translator_ != nullptr; }
    bool qtCatalogueInstalled() const { return qtTranslator_ != nullptr; }

signals:
    void activeLanguageChanged(int language);

private:
    void installCatalogues(int language);

    int active_ = Portuguese;
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<QTranslator> qtTranslator_;
};

} // namespace mervo
