/*
 * Finds "NAME=value" lines by scanning them in order with one shared matcher, so the first
 * matching line wins and a line without "=" never matches.
 */
#include "core/session_parameters.h"

namespace mervo {

namespace {
// The line's value when its name is `name`.
bool matches(const QString &line, QStringView name, QString *value)
{
    // Only the first "=" splits the line, so "A=b=c" under name "a" gives the value "b=c"; both
    // sides of the name comparison are trimmed and compared without case.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || QStringView(line).left(eq).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1);
    return true;
}
} // namespace

bool SessionParameters::contains(QStringView name) const
{
    for (const QString &line : lines_) {
        if (matches(line, name, nullptr))
            return true;
    }
    return false;
}

QString SessionParameters::value(QStringView name) const
{
    QString found;
    for (const QString &line : lines_) {
        if (matches(line, name, &found))
            return found;
    }
    return QString();
}

} // namespace mervo
