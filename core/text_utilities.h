#pragma once

// Text utilities shared by every floor (no database, no windows).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace mervo {

QString SubstituiTexto(const QString &text, const QString &oldText, const QString &newText);
void SubstituiItensLista(QStringList &statementLines, const QString &oldText, const QString &newText);
// The same over a statement held as one text: each of its lines in place.
void SubstituiItensLista(QString &statement, const QString &oldText, const QString &newText);
QString SubstituiCaractere(const QString &text, QChar oldChar, QChar newChar);
QString SomenteNumeros(const QString &text);
QVariant Nvl(const QVariant &value, const QVariant &fallback);
QString HexParaTexto(const QString &hexDigits);

// A number as an operator types it (a weight, a tare, a count): an optional sign, digits and at
// most one decimal separator, "," or "." alike; nothing else, not even a thousands separator.
// "0,750" and "0.750" are 0.75, "1.250" is 1.25. Empty or anything else: no number.
std::optional<double> numeroDigitado(const QString &texto);

// Kilograms as whole grams (the scales and the records keep three decimals): the nearest gram,
// so that a sum computed in floating point (5.40 - 1.26) does not lose a gram.
qint64 gramas(double kg);
// A net weight: the gross less the tares, to the gram.
double liquidoEmGramas(double bruto, double taras);
} // namespace mervo
