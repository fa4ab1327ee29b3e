#include "core/language.h"

namespace mervo {

namespace {
int &language()
{
    static int current = 1;
    return current;
}
} // namespace

int activeLanguage() { return language(); }

void setActiveLanguage(int value) { language() = (value >= 1 && value <= 3) ? value : 1; }

LanguageTexts &LanguageTexts::add(const QString &key, const QString &portuguese, const QString &spanish,
                                  const QString &english)
{
    texts_.insert(key, {portuguese, spanish, english});
    return *this;
}

QString LanguageTexts::text(const QString &key) const { return text(key, activeLanguage()); }

QString LanguageTexts::text(const QString &key, int languageNumber) const
{
    const auto it = texts_.constFind(key);
    if (it == texts_.constEnd())
        return {};
    const QString &chosen = languageNumber == 2 ? it->spanish : languageNumber == 3 ? it->english : it->portuguese;
    return chosen.isEmpty() ? it->portuguese : chosen;
}

} // namespace mervo
