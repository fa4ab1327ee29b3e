#pragma once

#include <QHash>
#include <QString>

namespace mervo {

// The module's active language (the language dispatcher): 1 Portuguese, 2 Spanish, 3 English.
// The data module sets it from the session's "LANGUAGE" parameter; every window's own texts
// follow it.
int activeLanguage();
void setActiveLanguage(int language);

// A window's own translation component: texts by key in the three languages. A language
// without a text falls back to the Portuguese one.
class LanguageTexts {
public:
    LanguageTexts &add(const QString &key, const QString &portuguese, const QString &spanish,
                       const QString &english);
    QString text(const QString &key) const;                 // in the active language
    QString text(const QString &key, int language) const;

private:
    struct Texts {
        QString portuguese, spanish, english;
    };
    QHash<QString, Texts> texts_;
};

} // namespace mervo
