#pragma once

#include "db/record_buffer.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace mervo {

class DataQueryModel;
class SqlQuery;

// A query of a window: its statement as lines of text (with named ":parameters" and marker
// lines), its bound values, and its result held in memory with a current record. It edits
// records (Insert/Edit/Post/Cancel/Delete) and writes them with update statements, at once or,
// with CachedUpdates, as pending changes applied later in the caller's transaction
// (ApplyUpdates, then CommitUpdates or CancelUpdates). Grids show it through model().
//
// Update statements name the new values ":field" and the values as read ":OLD_field"; they are
// given (setUpdateSql) or made from a table and its key fields (setUpdateTable).
class DataQuery : public QObject {
    Q_OBJECT
public:
    explicit DataQuery(QObject *parent = nullptr);
    DataQuery(const QString &name, QObject *parent);
    ~DataQuery() override;

    // The statement, one entry per line (TQuery.SQL).
    QStringList SQL;
    void setSql(const QString &text) { SQL = text.split(QLatin1Char('\n')); }
    QString sqlText() const { return SQL.join(QLatin1Char('\n')); }

    // The connection (the shared Data_Base unless set).
    void setConnection(const QSqlDatabase &connection);
    QSqlDatabase connection() const;

    // Values of the statement's parameters (ParamByName); kept across re-opens.
    DataQuery &bind(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;

    void Open();

    // Long lists read in blocks: the statement reads the first block, at most `blockRows` rows
    // (bound as ":BLOCK_ROWS"); FetchMore reads the next one with the statement `nextBlock`
    // gives for the last record read, bound like the first plus that record's fields as
    // ":LAST_<field>", and appends its rows. A block shorter than `blockRows` ends the list.
    // The records held are those read so far (RecordCount); Next, Last and Locate read further
    // blocks as they need them, and a grid's model asks for them as its view scrolls down.
    void setBlockReading(int blockRows, std::function<QString(const QSqlRecord &last)> nextBlock);
    bool CanFetchMore() const { return active_ && moreRows_; }
    void FetchMore();
    // Reads every block that is left.
    void FetchAll();

    // An in-memory table with these fields and no rows (a client data set); it is active and
    // edits stay in memory unless update statements are given.
    void CreateDataSet(const QSqlRecord &fields);
    void Close();
    // Re-runs the statement and goes back to the record with the same position (or the last).
    void Refresh();
    bool Active() const { return active_; }
    RecordState State() const { return state_; }

    // Navigation.
    int RecordCount() const { return int(rows_.size()); }
    bool IsEmpty() const { return rows_.isEmpty(); }
    int RecNo() const { return current_; } // 0-based, -1 without records
    void setRecNo(int row);
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return eof_; }
    // Moves to the first record whose field holds the value, compared as text (a Null value or
    // field never matches); false, and no move, when there is none or the query is closed.
    bool Locate(const QString &field, const QVariant &value);

    // Fields of the current record (the edit buffer while editing). Names match without regard
    // to case. A query never opened has no fields to check a name against: it reads Null.
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    QVariant FieldByName(const QString &name) const;
    // A field of any record, by column or by name (Null outside the records or the fields).
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString &field) const { return value(row, fieldIndex(field)); }
    // Changes a field of the current record; a record in browse state goes into edit first.
    void setFieldValue(const QString &name, const QVariant &value);

    // Editing.
    void Insert(); // a new record at the current position
    void Append(); // a new record at the end
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    bool editing() const { return state_ == RecordState::Edit || state_ == RecordState::Insert; }

    // Pending changes.
    bool CachedUpdates = false;
    bool UpdatesPending() const;
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();

    void setUpdateSql(const QString &insertSql, const QString &modifySql, const QString &deleteSql);
    // Update statements made from a table and its key fields (program constants). Without
    // `updatableFields` every field of the result is written.
    void setUpdateTable(const QString &table, const QStringList &keyFields, const QStringList &updatableFields = {});

    // The editing state of the current record (for RegistroModificado).
    RecordBuffer recordBuffer() const;

    // Grid columns: titles by field, and the fields shown (all, in result order, when empty).
    void setDisplayLabel(const QString &field, const QString &label);
    QString displayLabel(const QString &field) const;
    void setVisibleFields(const QStringList &fields);
    QStringList visibleFields() const;
    DataQueryModel *model();

signals:
    void afterOpen();
    void afterClose();
    void afterScroll();
    void afterPost();
    void afterDelete();
    void stateChanged();
    void fieldChanged(const QString &field);

private:
    enum class RowStatus { Unmodified, Modified, Inserted };
    struct Row {
        QSqlRecord current;
        QSqlRecord original;
        RowStatus status = RowStatus::Unmodified;
        int position = 0; // where a deleted record stood
    };

    void setState(RecordState state);
    void scrolled();
    void checkActive() const;
    void checkBrowseMode();
    void beginNewRecord(int position);
    void applyRow(const Row &row, bool deleted);
    void runUpdate(const QString &statement, const Row &row);
    QString makeInsert() const;
    QString makeModify() const;
    QString makeDelete() const;
    void resetModel();
    QList<Row> readRows(SqlQuery &query);

    QList<QPair<QString, QVariant>> params_;
    QSqlDatabase connection_;
    bool ownConnection_ = false;
    bool active_ = false;
    bool eof_ = true;
    QSqlRecord layout_;
    QList<Row> rows_;
    QList<Row> deleted_;
    int current_ = -1;
    RecordState state_ = RecordState::Closed;
    QSqlRecord buffer_;
    QSet<QString> modifiedBlobs_;
    int insertedAt_ = -1;

    int blockRows_ = 0; // 0: the statement reads every row at once
    std::function<QString(const QSqlRecord &)> nextBlock_;
    bool moreRows_ = false;
    QSqlRecord lastRead_; // the last record read from the database, as read

    QString insertSql_, modifySql_, deleteSql_;
    QString updateTable_;
    QStringList keyFields_, updatableFields_;

    QHash<QString, QString> labels_;
    QStringList visible_;
    DataQueryModel *model_ = nullptr;

    friend class DataQueryModel;
};

// The table model of a DataQuery for grids: one row per record, the visible fields as columns;
// editing a cell edits the query's current record.
class DataQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataQueryModel(DataQuery *query);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The field shown in a column.
    QString fieldAt(int column) const;
    void reset() { beginResetModel(); endResetModel(); }
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    void rowChanged(int row);

private:
    friend class DataQuery;
    DataQuery *query_;
};

} // namespace mervo
