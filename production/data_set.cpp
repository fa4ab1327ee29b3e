/*
 * Loads a query's whole result into memory. open() replaces any earlier rows, and every lookup
 * works on the in-memory list, with current_ as the cursor that open, setRecNo and locate move.
 */
#include "production/data_set.h"

#include "db/sql_query.h"

namespace mervo {

void DataSet::open(SqlQuery &query)
{
    close();
    // The result of exec is not checked; the set is marked active even when no rows come back.
    query.exec();
    header_ = query.record();
    while (query.next())
        rows_.append(query.record());
    current_ = rows_.isEmpty() ? -1 : 0;
    active_ = true;
}

void DataSet::close()
{
    rows_.clear();
    header_ = QSqlRecord();
    current_ = -1;
    active_ = false;
}

bool DataSet::setRecNo(int index)
{
    if (index < 0 || index >= rows_.size())
        return false;
    current_ = index;
    return true;
}

bool DataSet::locate(const QString &field, const QVariant &value)
{
    // Both sides are compared as text, e.g. an int field holding 12 matches QVariant("12"); null
    // fields never match.
    const QString wanted = value.toString();
    for (int i = 0; i < rows_.size(); ++i) {
        const QVariant v = rows_.at(i).value(field);
        if (!v.isNull() && v.toString() == wanted) {
            current_ = i;
            return true;
        }
    }
    return false;
}

QVariant DataSet::FieldByName(const QString &field) const
{
    return value(current_, field);
}

QVariant DataSet::value(int row, const QString &field) const
{
    if (row < 0 || row >= rows_.size())
        return {};
    const QSqlRecord &rec = rows_.at(row);
    const int index = rec.indexOf(field);
    // An unknown field and a null value both give an invalid QVariant.
    if (index < 0 || rec.isNull(index))
        return {};
    return rec.value(index);
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < header_.count(); ++i)
        names.append(header_.fieldName(i));
    return names;
}

} // namespace mervo
