/*
 * Scans SQL text one character at a time for ":name" placeholders, using one shared token skipper
 * that copies quoted strings, quoted identifiers, comments and dollar-quoted bodies untouched.
 * toPositional numbers the placeholders as $1, $2 and so on for the server, and rewriteParameters
 * lets a callback replace each one. splitStatements uses the same skipper to cut a script at
 * semicolons. The three functions are independent and keep no state between calls.
 */
#include "db/named_parameters.h"


namespace mervo {

namespace {
bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Length of the token at `i` that no rewriting may touch (quoted text or identifier, dollar-
// quoted body, comment), or 0 when the character at `i` starts none.
qsizetype opaqueTokenLength(const QString &s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s.at(i);
    const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
    // A doubled quote inside counts as content, so 'it''s' is one token of 7 characters. An
    // unterminated quote runs to the end of the text.
    if (c == u'\'' || c == u'"') { // doubled quotes stay inside
        qsizetype end = i + 1;
        while (end < n) {
            if (s.at(end) == c) {
                if (end + 1 < n && s.at(end + 1) == c) {
                    end += 2;
                    continue;
                }
                return end + 1 - i;
            }
            ++end;
        }
        return n - i;
    }
    // The line comment stops before the newline, which the caller then copies as ordinary text.
    if (c == u'-' && next == u'-') {
        const qsizetype end = s.indexOf(u'\n', i);
        return (end < 0 ? n : end) - i;
    }
    if (c == u'/' && next == u'*') {
        const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
        return (end < 0 ? n : end + 2) - i;
    }
    // A dollar sign that does not follow a name character may open a tag of letters and
    // underscores closed by another dollar sign, such as $$ or $body$. "$1" stops at the digit,
    // gets 0 and is copied as plain text. An unclosed body runs to the end.
    if (c == u'$' && (i == 0 || !isNameChar(s.at(i - 1)))) { // $tag$ ... $tag$
        qsizetype tagEnd = i + 1;
        while (tagEnd < n && isNameChar(s.at(tagEnd)) && !s.at(tagEnd).isDigit()) ++tagEnd;
        if (tagEnd < n && s.at(tagEnd) == u'$') {
            const QString tag = s.mid(i, tagEnd - i + 1);
            const qsizetype close = s.indexOf(tag, tagEnd + 1);
            return (close < 0 ? n : close + tag.size()) - i;
        }
    }
    return 0;
}
} // namespace

NamedStatement toPositional(const QString &statement)
{
    NamedStatement result;
    QStringList lowered;
    const qsizetype n = statement.size();
    result.text.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        if (const qsizetype opaque = opaqueTokenLength(statement, i)) {
            result.text += statement.mid(i, opaque);
            i += opaque;
            continue;
        }
        const QChar c = statement.at(i);
        const QChar next = i + 1 < n ? statement.at(i + 1) : QChar();
        // The cast is consumed as a pair so that its second colon is never read as the start of a
        // placeholder; x::numeric stays as written.
        if (c == u':' && next == u':') { // cast
            result.text += QStringLiteral("::");
            i += 2;
        } else if (c == u':' && (isNameStart(next) || next.isDigit())) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(statement.at(end))) ++end;
            const QString name = statement.mid(i + 1, end - i - 1);
            // The lookup uses the lower-case name, so :Id and :id share one number, while names
            // keeps the first spelling. For example, "a = :Id or b = :x or c = :id" becomes "a =
            // $1 or b = $2 or c = $1" with names [Id, x].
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

QString rewriteParameters(const QString &statement, const std::function<QString(const QString &name)> &replacement)
{
    QString result;
    const qsizetype n = statement.size();
    result.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        if (const qsizetype opaque = opaqueTokenLength(statement, i)) {
            result += statement.mid(i, opaque);
            i += opaque;
            continue;
        }
        const QChar c = statement.at(i);
        const QChar next = i + 1 < n ? statement.at(i + 1) : QChar();
        if (c == u':' && next == u':') {
            result += QStringLiteral("::");
            i += 2;
        } else if (c == u':' && (isNameStart(next) || next.isDigit())) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(statement.at(end))) ++end;
            // The callback gets the name as written, without the colon, and its result replaces
            // the whole placeholder; there is no numbering or case matching here.
            result += replacement(statement.mid(i + 1, end - i - 1));
            i = end;
        } else {
            result += c;
            ++i;
        }
    }
    return result;
}

QStringList splitStatements(const QString &script)
{
    QStringList statements;
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    while (i < n) {
        if (const qsizetype opaque = opaqueTokenLength(script, i)) {
            current += script.mid(i, opaque);
            i += opaque;
        } else if (script.at(i) == u';') {
            if (!current.trimmed().isEmpty()) statements << current.trimmed();
            current.clear();
            ++i;
        } else {
            current += script.at(i++);
        }
    }
    // The last statement needs no closing semicolon.
    if (!current.trimmed().isEmpty()) statements << current.trimmed();
    return statements;
}

} // namespace mervo
