#pragma once

// Text utilities shared by every floor (no database, no windows).

#include <QString>
#include <QStringList>
#include <QVariant>

namespace mervo {

QString SubstituiTexto(const QString &text, const QString &oldText, const QString &newText);
void SubstituiItensLista(QStringList &statementLines, const QString &oldText, const QString &newText);
// The same over a statement held as one text: each of its lines in place.
void SubstituiItensLista(QString &statement, const QString &oldText, const QString &newText);
QString SubstituiCaractere(const QString &text, QChar oldChar, QChar newChar);
QString SomenteNumeros(const QString &text);
QVariant Nvl(const QVariant &value, const QVariant &fallback);
QString HexParaTexto(const QString &hexDigits);
} // namespace mervo
