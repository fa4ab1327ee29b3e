#pragma once

#include <QString>
#include <QStringList>

namespace mervo {

// Marker lines of the statements of list windows and look-ups: a search condition goes after the
// WHERE marker, the ordering after the ORDER BY marker.
inline const QString marcaClausulaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString marcaClausulaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// A column name as a quoted identifier: enclosed in double quotes, embedded ones doubled.
QString aspasIdentificador(const QString &name);

// The ordering of a statement (one entry per line) by one column: from the last line holding
// the ORDER BY marker (when it is not the first line) everything is replaced; without the marker
// the WHERE marker line is appended first. Then the ORDER BY marker and
// "ORDER BY "<field>"" (with " DESC" when descending) close the statement.
QStringList ordenaPorColuna(const QStringList &sql, const QString &field, bool descending = false);

// The rewrite of a click on a column title: ascending, or descending when the statement is
// already ordered ascending by that same column (a second click on the title).
QStringList clausulaCliqueTitulo(const QStringList &sql, const QString &field);

} // namespace mervo
