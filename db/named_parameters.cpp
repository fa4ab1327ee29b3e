#include "db/named_parameters.h"

namespace mervo {

namespace {
bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
} // namespace

NamedStatement toPositional(const QString &statement)
{
    NamedStatement result;
    QStringList lowered;
    const qsizetype n = statement.size();
    result.text.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = statement.at(i);
        const QChar next = i + 1 < n ? statement.at(i + 1) : QChar();
        if (c == u'\'' || c == u'"') { // quoted text or identifier; doubled quotes stay inside
            qsizetype end = i + 1;
            while (end < n) {
                if (statement.at(end) == c) {
                    if (end + 1 < n && statement.at(end + 1) == c) { end += 2; continue; }
                    break;
                }
                ++end;
            }
            result.text += statement.mid(i, end - i + 1);
            i = end + 1;
        } else if (c == u'-' && next == u'-') { // line comment
            qsizetype end = statement.indexOf(u'\n', i);
            if (end < 0) end = n;
            result.text += statement.mid(i, end - i);
            i = end;
        } else if (c == u'/' && next == u'*') { // block comment (ticket markers live here)
            qsizetype end = statement.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            result.text += statement.mid(i, end - i);
            i = end;
        } else if (c == u':' && next == u':') { // cast
            result.text += QStringLiteral("::");
            i += 2;
        } else if (c == u':' && i + 1 < n && (isNameStart(next) || next.isDigit())) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(statement.at(end))) ++end;
            const QString name = statement.mid(i + 1, end - i - 1);
            qsizetype index = lowered.indexOf(name.toLower());
            if (index < 0) {
                lowered.append(name.toLower());
                result.names.append(name);
                index = lowered.size() - 1;
            }
            result.text += QStringLiteral("$%1").arg(index + 1);
            i = end;
        } else {
            result.text += c;
            ++i;
        }
    }
    return result;
}

} // namespace mervo
