/*
 * Free text helpers: literal, case-sensitive replacement over a text or line by line, digit
 * filtering, a fallback for missing variants, hex-to-UTF-16 decoding, parsing of operator-typed
 * numbers and gram-exact weight arithmetic.
 */
#include "core/text_utilities.h"

#include <cmath>

#include <QByteArray>

namespace mervo {

namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

} // namespace

QString SubstituiTexto(const QString &text, const QString &oldText, const QString &newText)
{
    if (oldText.isEmpty())
        return text;
    QString result = text;
    return result.replace(oldText, newText, Qt::CaseSensitive);
}

void SubstituiItensLista(QStringList &statementLines, const QString &oldText, const QString &newText)
{
    for (QString &line : statementLines)
        line = SubstituiTexto(line, oldText, newText);
}

void SubstituiItensLista(QString &statement, const QString &oldText, const QString &newText)
{
    // Splitting on "\n" and joining again keeps the lines as they were, so a search text that
    // contains a newline never matches here.
    QStringList lines = statement.split(u'\n');
    SubstituiItensLista(lines, oldText, newText);
    statement = lines.join(u'\n');
}

QString SubstituiCaractere(const QString &text, QChar oldChar, QChar newChar)
{
    QString result = text;
    return result.replace(oldChar, newChar);
}

QString SomenteNumeros(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

QVariant Nvl(const QVariant &value, const QVariant &fallback)
{
    // An invalid variant and a typed null both count as missing.
    return (!value.isValid() || value.isNull()) ? fallback : value;
}

QString HexParaTexto(const QString &hexDigits)
{
    // Pairs of digits become bytes (conversion stops at the first pair that is not
    // hexadecimal); pairs of bytes become UTF-16 little-endian characters.
    QByteArray bytes;
    // An odd trailing digit is ignored: "41004" yields only the bytes 0x41 and 0x00.
    for (qsizetype i = 0; i + 1 < hexDigits.size(); i += 2) {
        const int high = hexValue(hexDigits.at(i));
        const int low = hexValue(hexDigits.at(i + 1));
        if (high < 0 || low < 0)
            break;
        bytes.append(static_cast<char>(high * 16 + low));
    }
    QString text;
    // Example: "4100" gives the bytes 0x41, 0x00, combined low byte first into U+0041 "A"; an odd
    // final byte is dropped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes.at(i));
        const auto high = static_cast<unsigned char>(bytes.at(i + 1));
        text += QChar(static_cast<char16_t>(low | (high << 8)));
    }
    return text;
}

std::optional<double> numeroDigitado(const QString &texto)
{
    const QString t = texto.trimmed();
    qsizetype i = 0;
    // Only one leading sign is taken; a second sign reaches the loop and rejects the text.
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    QString normalizado = t.left(i);
    bool separador = false, algarismo = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            algarismo = true;
            normalizado += c;
        } else if ((c == u',' || c == u'.') && !separador) {
            separador = true;
            normalizado += u'.';
        } else {
            return std::nullopt;
        }
    }
    // A sign or separator alone ("-", ",") has no digit and gives nothing, while ",5" gives 0.5.
    if (!algarismo)
        return std::nullopt;
    bool ok = false;
    const double valor = normalizado.toDouble(&ok);
    return ok ? std::optional<double>(valor) : std::nullopt;
}

qint64 gramas(double kg) { return qint64(std::llround(kg * 1000.0)); }

// Example: gross 5.40 and tares 1.26 give 5400 − 1260 = 4140 g, returned as 4.14; each operand is
// rounded to grams before subtracting.
double liquidoEmGramas(double bruto, double taras) { return double(gramas(bruto) - gramas(taras)) / 1000.0; }

} // namespace mervo
