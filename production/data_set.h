#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace mervo {

class SqlQuery;

// The rows of one query kept in memory with a current row, the way the list windows browse a
// query: the station and the dialogs read the current row of the order list's queries.
class DataSet {
public:
    // Runs the statement (already bound) and keeps all its rows; the current row is the first.
    void open(SqlQuery &query);
    void close();

    bool Active() const { return active_; }
    bool IsEmpty() const { return rows_.isEmpty(); }
    int RecordCount() const { return int(rows_.size()); }
    // Index of the current row; -1 when the data set is closed or empty.
    int RecNo() const { return current_; }
    // Moves to a row; false (and no move) when there is no such row.
    bool setRecNo(int index);
    // Moves to the first row whose field equals the value (compared as text); false when none.
    bool locate(const QString &field, const QVariant &value);

    // A field of the current row by name (case-insensitive); Null when closed, empty or unknown.
    QVariant FieldByName(const QString &field) const;
    QVariant value(int row, const QString &field) const;
    const QSqlRecord &record(int row) const { return rows_.at(row); }
    // Field names as the server returned them (lower case), in column order.
    QStringList fieldNames() const;

private:
    QList<QSqlRecord> rows_;
    QSqlRecord header_;
    int current_ = -1;
    bool active_ = false;
};

} // namespace mervo
