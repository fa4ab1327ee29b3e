#pragma once
// The plant's ANSI code page (Windows-1252), in which label files are written.

#include <QByteArray>
#include <QString>

namespace mervo {

QByteArray paraAnsi(const QString &texto);  // characters outside the code page become "?"
QString deAnsi(const QByteArray &bytes);

} // namespace mervo
