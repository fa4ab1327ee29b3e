/*
 * Rewrites a statement held as a list of lines so that it ends with an ORDER BY on one quoted
 * column. For clicks on a column title, it switches the direction by checking the lines after the
 * last ORDER BY marker.
 */
#include "db/sort_clause.h"

namespace mervo {

namespace {
QString orderLine(const QString &field, bool descending)
{
    return QStringLiteral("ORDER BY ") + aspasIdentificador(field) + (descending ? QStringLiteral(" DESC") : QString());
}

qsizetype lastMarkerLine(const QStringList &sql)
{
    for (qsizetype i = sql.size() - 1; i >= 0; --i) {
        // Matches any line that contains the marker, not only a line equal to it.
        if (sql.at(i).contains(marcaClausulaOrderBy))
            return i;
    }
    return -1;
}
} // namespace

QString aspasIdentificador(const QString &name)
{
    QString quoted = name;
    // For example, a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList ordenaPorColuna(const QStringList &sql, const QString &field, bool descending)
{
    QStringList rewritten = sql;
    const qsizetype marker = lastMarkerLine(rewritten);
    // A marker on the first line (index 0) counts as absent, so nothing is erased and a WHERE
    // marker is appended instead.
    if (marker > 0)
        rewritten.erase(rewritten.begin() + marker, rewritten.end());
    else
        rewritten.append(marcaClausulaWhere);
    rewritten.append(marcaClausulaOrderBy);
    rewritten.append(orderLine(field, descending));
    return rewritten;
}

QStringList clausulaCliqueTitulo(const QStringList &sql, const QString &field)
{
    const qsizetype marker = lastMarkerLine(sql);
    bool ascendingNow = false;
    if (marker > 0) {
        for (qsizetype i = marker + 1; i < sql.size(); ++i) {
            // Only the exact ascending line for this column switches to descending. "ORDER BY
            // "nome"" leads to DESC, while an existing DESC or an ordering by another column leads
            // back to ascending.
            if (sql.at(i).trimmed() == orderLine(field, false))
                ascendingNow = true;
        }
    }
    return ordenaPorColuna(sql, field, ascendingNow);
}

} // namespace mervo
