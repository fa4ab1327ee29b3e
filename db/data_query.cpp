/*
 * Holds a query's result in memory as rows that each keep their values as read and their current
 * values, with a current record, an edit buffer and a record state. Open runs the statement with
 * the bound parameters and reads rows through readRows; with block reading, FetchMore appends
 * later blocks chosen from the last record read. Edits go through buffer_: Edit or Insert fill it,
 * setFieldValue changes it, and Post copies it into the row and, without CachedUpdates, writes it
 * at once through applyRow. With CachedUpdates, rows keep a status and deleted rows wait in
 * deleted_ until ApplyUpdates writes them and CommitUpdates or CancelUpdates settles them.
 * DataQueryModel reads the same rows for grids and is reset or notified whenever rows appear,
 * disappear or change.
 */
#include "db/data_query.h"

#include "db/data_base.h"
#include "core/errors.h"
#include "db/sql_query.h"
#include "core/exception_guard.h"
#include "db/sort_clause.h"

#include <QDate>
#include <QDateTime>
#include <QCoreApplication>
#include <QSqlField>

namespace mervo {

namespace {
// A field counts as a blob when the driver reports it as QByteArray; such fields are tracked by
// lowercase name in modifiedBlobs_ and in the buffer's blobFields.
bool isBlob(const QSqlField &field)
{
    return field.metaType().id() == QMetaType::QByteArray;
}
} // namespace

DataQuery::DataQuery(QObject *parent) : QObject(parent) {}

DataQuery::DataQuery(const QString &name, QObject *parent) : QObject(parent) { setObjectName(name); }

DataQuery::~DataQuery() = default;

// Pins the query to this connection: from now on connection() returns it instead of the calling
// thread's Data_Base().
void DataQuery::setConnection(const QSqlDatabase &connection)
{
    connection_ = connection;
    ownConnection_ = true;
}

// An unpinned query looks Data_Base() up on every call, so it uses whatever connection the calling
// thread has at that moment.
QSqlDatabase DataQuery::connection() const { return ownConnection_ ? connection_ : Data_Base(); }

// Names match without regard to case: binding "id" after "ID" replaces the value and keeps the
// first spelling and position. Returns the query so calls can be chained.
DataQuery &DataQuery::bind(const QString &name, const QVariant &value)
{
    for (auto &param : params_) {
        if (param.first.compare(name, Qt::CaseInsensitive) == 0) {
            param.second = value;
            return *this;
        }
    }
    params_.append({name, value});
    return *this;
}

// A name never bound gives an invalid QVariant.
QVariant DataQuery::param(const QString &name) const
{
    for (const auto &param : params_) {
        if (param.first.compare(name, Qt::CaseInsensitive) == 0)
            return param.second;
    }
    return {};
}

void DataQuery::resetModel()
{
    if (model_)
        model_->reset();
}

// stateChanged is emitted only on a real change; Post or Cancel in browse state emit nothing here.
void DataQuery::setState(RecordState state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged();
}

void DataQuery::scrolled()
{
    emit afterScroll();
}

// Needs layout_ already taken from this query's record; each row starts with original equal to
// current.
QList<DataQuery::Row> DataQuery::readRows(SqlQuery &query)
{
    // The driver describes the fields once; each row is the layout with its values (asking the
    // driver for every row's record would describe the fields again for each row).
    const int fields = layout_.count();
    QList<Row> loaded;
    while (query.next()) {
        Row row;
        row.current = layout_;
        for (int i = 0; i < fields; ++i)
            row.current.setValue(i, query.value(i));
        row.original = row.current;
        loaded.append(row);
    }
    return loaded;
}

void DataQuery::setBlockReading(int blockRows, std::function<QString(const QSqlRecord &last)> nextBlock)
{
    // Block reading is on only with a nextBlock function; a blockRows below 1 then becomes 1, e.g.
    // setBlockReading(0, f) reads one row per block. A null function turns it off whatever
    // blockRows is.
    blockRows_ = nextBlock ? std::max(blockRows, 1) : 0;
    nextBlock_ = std::move(nextBlock);
}

void DataQuery::Open()
{
    // Re-opening closes first, so afterClose fires and pending changes are dropped, not written.
    if (active_)
        Close();
    SqlQuery query(sqlText(), connection());
    for (const auto &param : params_)
        query.bind(param.first, param.second);
    // BLOCK_ROWS is bound only with block reading, so other statements need not name it.
    if (blockRows_ > 0)
        query.bind(QStringLiteral("BLOCK_ROWS"), blockRows_);
    query.exec();
    // The field layout comes from the driver; values are cleared so new records start with every
    // field Null.
    layout_ = query.record();
    layout_.clearValues();
    rows_ = readRows(query);
    // A full first block means more may follow: with blockRows 50, 50 rows read sets moreRows_, 49
    // clears it. A list of exactly 50 rows costs one more FetchMore that reads an empty block.
    moreRows_ = blockRows_ > 0 && rows_.size() >= blockRows_;
    // The last record as read feeds nextBlock_ and the ":LAST_<field>" bindings of the next block.
    lastRead_ = rows_.isEmpty() ? QSqlRecord() : rows_.last().original;
    deleted_.clear();
    active_ = true;
    current_ = rows_.isEmpty() ? -1 : 0;
    eof_ = rows_.isEmpty();
    modifiedBlobs_.clear();
    setState(RecordState::Browse);
    resetModel();
    emit afterOpen();
    scrolled();
}

// Runs no statement and, unlike Open, emits no afterScroll; there is no current record until one
// is inserted.
void DataQuery::CreateDataSet(const QSqlRecord &fields)
{
    if (active_)
        Close();
    layout_ = fields;
    layout_.clearValues();
    rows_.clear();
    deleted_.clear();
    active_ = true;
    current_ = -1;
    eof_ = true;
    setState(RecordState::Browse);
    resetModel();
    emit afterOpen();
}

// Unwritten edits and pending deletions are discarded; layout_, parameters, update statements and
// labels stay, so field names still resolve after Close.
void DataQuery::Close()
{
    if (!active_)
        return;
    rows_.clear();
    deleted_.clear();
    buffer_ = QSqlRecord();
    lastRead_ = QSqlRecord();
    moreRows_ = false;
    active_ = false;
    current_ = -1;
    eof_ = true;
    insertedAt_ = -1;
    setState(RecordState::Closed);
    resetModel();
    emit afterClose();
}

// Each block binds the query's parameters, BLOCK_ROWS and every field of the last record read,
// e.g. ID 120 as ":LAST_ID". The current record does not move, and rows are appended with
// begin/endInsertRows so a grid keeps its place instead of being reset.
void DataQuery::FetchMore()
{
    if (!CanFetchMore())
        return;
    SqlQuery query(nextBlock_(lastRead_), connection());
    for (const auto &param : params_)
        query.bind(param.first, param.second);
    query.bind(QStringLiteral("BLOCK_ROWS"), blockRows_);
    for (int i = 0; i < lastRead_.count(); ++i)
        query.bind(QStringLiteral("LAST_") + lastRead_.fieldName(i), lastRead_.value(i));
    query.exec();
    QList<Row> block = readRows(query);
    // Same rule as Open: a block shorter than blockRows ends the list, and an empty block changes
    // nothing else.
    moreRows_ = block.size() >= blockRows_;
    if (block.isEmpty())
        return;
    lastRead_ = block.last().original;
    const int first = int(rows_.size());
    if (model_)
        model_->beginInsertRows(QModelIndex(), first, first + int(block.size()) - 1);
    rows_.append(block);
    if (model_)
        model_->endInsertRows();
}

void DataQuery::FetchAll()
{
    while (CanFetchMore())
        FetchMore();
}

// The position is saved because Open resets it to 0; e.g. current record 7 and a re-run that
// returns 5 rows lands on record 4. With block reading only the first block is held, so the
// position is clamped to it.
void DataQuery::Refresh()
{
    const int position = current_;
    Open();
    if (!rows_.isEmpty())
        setRecNo(std::clamp(position, 0, int(rows_.size()) - 1));
}

void DataQuery::checkActive() const
{
    if (!active_)
        throw DatabaseError(QStringLiteral("%1: a consulta não está aberta.").arg(objectName()));
}

// Posting before a move can throw; the caller's move then does not happen and the record stays in
// its editing state.
void DataQuery::checkBrowseMode()
{
    if (editing())
        Post();
}

// An out-of-range or unchanged row neither moves nor posts; Eof is set only for a row at or past
// the end (or no rows), so setRecNo(RecordCount()) marks Eof and stays.
void DataQuery::setRecNo(int row)
{
    checkActive();
    if (row < 0 || row >= rows_.size() || row == current_) {
        eof_ = rows_.isEmpty() || row >= rows_.size();
        return;
    }
    checkBrowseMode();
    current_ = row;
    eof_ = false;
    scrolled();
}

void DataQuery::First()
{
    checkActive();
    // When already on record 0 setRecNo returns without changing Eof, so it is set again after the
    // call.
    setRecNo(0);
    eof_ = rows_.isEmpty();
}

void DataQuery::Last()
{
    checkActive();
    // Reads every block left first, so with block reading this may run many statements.
    FetchAll();
    setRecNo(int(rows_.size()) - 1);
    eof_ = rows_.isEmpty();
}

void DataQuery::Next()
{
    checkActive();
    // At the last record held another block is read; only when none comes does Next stay and set
    // Eof, still posting any pending edit.
    if (current_ + 1 >= rows_.size())
        FetchMore();
    if (current_ + 1 >= rows_.size()) {
        checkBrowseMode();
        eof_ = true;
        return;
    }
    setRecNo(current_ + 1);
}

void DataQuery::Prior()
{
    checkActive();
    // Eof is cleared even on the first record, where nothing moves.
    eof_ = false;
    if (current_ > 0)
        setRecNo(current_ - 1);
}

// An unknown field throws even though a closed query just returns false. The search starts at the
// first record, not the current one, and compares text, so the integer 10 matches a field holding
// "10"; a value not found reads every remaining block.
bool DataQuery::Locate(const QString &field, const QVariant &value)
{
    if (!active_)
        return false;
    const int column = fieldIndex(field);
    if (column < 0)
        throw DatabaseError(QStringLiteral("%1: campo %2 não encontrado.").arg(objectName(), field));
    checkBrowseMode();
    if (value.isNull())
        return false;
    const QString wanted = value.toString();
    for (int row = 0;; ++row) {
        if (row >= rows_.size()) {
            FetchMore();
            if (row >= rows_.size())
                return false;
        }
        const QVariant held = rows_[row].current.value(column);
        if (!held.isNull() && held.toString() == wanted) {
            setRecNo(row);
            return true;
        }
    }
}

QStringList DataQuery::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < layout_.count(); ++i)
        names.append(layout_.fieldName(i));
    return names;
}

int DataQuery::fieldIndex(const QString &name) const { return layout_.indexOf(name); }

// While editing the buffer is read, so typed values show before Post; with no current record the
// field reads as a Null of its own type.
QVariant DataQuery::FieldByName(const QString &name) const
{
    const int column = fieldIndex(name);
    if (column < 0) {
        if (!active_ && layout_.isEmpty())
            return {};
        throw DatabaseError(QStringLiteral("%1: campo %2 não encontrado.").arg(objectName(), name));
    }
    if (editing())
        return buffer_.value(column);
    if (current_ < 0)
        return QVariant(layout_.field(column).metaType());
    return rows_[current_].current.value(column);
}

QVariant DataQuery::value(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= layout_.count())
        return {};
    // The current row shows the edit buffer, so a grid displays typed values before Post.
    if (row == current_ && editing())
        return buffer_.value(column);
    return rows_[row].current.value(column);
}

// A record in browse state goes into Edit here, which throws when there is no current record. Blob
// names are kept lowercase; fieldChanged carries the layout's spelling of the name.
void DataQuery::setFieldValue(const QString &name, const QVariant &value)
{
    checkActive();
    const int column = fieldIndex(name);
    if (column < 0)
        throw DatabaseError(QStringLiteral("%1: campo %2 não encontrado.").arg(objectName(), name));
    if (!editing())
        Edit();
    buffer_.setValue(column, value);
    if (isBlob(layout_.field(column)))
        modifiedBlobs_.insert(layout_.fieldName(column).toLower());
    if (model_)
        model_->rowChanged(current_);
    emit fieldChanged(layout_.fieldName(column));
}

// Any pending edit is posted first. The new row, all Null and Inserted, enters rows_ at once, so
// RecordCount counts it before Post; the position is clamped to 0..RecordCount.
void DataQuery::beginNewRecord(int position)
{
    checkActive();
    checkBrowseMode();
    Row row;
    row.current = layout_;
    row.current.clearValues();
    row.original = row.current;
    row.status = RowStatus::Inserted;
    position = std::clamp(position, 0, int(rows_.size()));
    rows_.insert(position, row);
    current_ = position;
    insertedAt_ = position;
    eof_ = false;
    buffer_ = row.current;
    modifiedBlobs_.clear();
    setState(RecordState::Insert);
    resetModel();
    scrolled();
}

// An empty query inserts at 0.
void DataQuery::Insert() { beginNewRecord(current_ < 0 ? 0 : current_); }

void DataQuery::Append() { beginNewRecord(int(rows_.size())); }

void DataQuery::Edit()
{
    checkActive();
    if (editing())
        return;
    if (current_ < 0)
        throw DatabaseError(QStringLiteral("%1: não há registro para alterar.").arg(objectName()));
    buffer_ = rows_[current_].current;
    modifiedBlobs_.clear();
    setState(RecordState::Edit);
}

void DataQuery::Post()
{
    checkActive();
    if (!editing())
        return;
    Row &row = rows_[current_];
    const Row before = row;
    row.current = buffer_;
    // Only an Unmodified row becomes Modified: a row still Inserted stays so and is written as an
    // insert.
    if (state_ == RecordState::Edit && row.status == RowStatus::Unmodified)
        row.status = RowStatus::Modified;
    // Written at once: on success the written values become the originals, so a later update's
    // ":OLD_" values match what is stored. With CachedUpdates the row only changes in memory and
    // its status drives ApplyUpdates.
    if (!CachedUpdates) {
        try {
            applyRow(row, false);
        } catch (...) {
            row = before; // the record stays in its editing state with the values typed
            throw;
        }
        row.original = row.current;
        row.status = RowStatus::Unmodified;
    }
    insertedAt_ = -1;
    modifiedBlobs_.clear();
    setState(RecordState::Browse);
    if (model_)
        model_->rowChanged(current_);
    emit afterPost();
}

void DataQuery::Cancel()
{
    if (!editing())
        return;
    // Cancelling an insert removes its row; the cursor stays on the row now at that index or the
    // last, e.g. 3 rows plus an appended one at 3 goes back to 2.
    if (state_ == RecordState::Insert) {
        rows_.removeAt(current_);
        if (current_ >= rows_.size())
            current_ = int(rows_.size()) - 1;
        eof_ = rows_.isEmpty();
        resetModel();
    } else if (model_) {
        model_->rowChanged(current_);
    }
    insertedAt_ = -1;
    buffer_ = QSqlRecord();
    modifiedBlobs_.clear();
    setState(RecordState::Browse);
    scrolled();
}

void DataQuery::Delete()
{
    checkActive();
    // A record being inserted was never written, so it is just cancelled; an edit in progress is
    // discarded, not posted.
    if (state_ == RecordState::Insert) {
        Cancel();
        return;
    }
    if (state_ == RecordState::Edit)
        Cancel();
    if (current_ < 0)
        throw DatabaseError(QStringLiteral("%1: não há registro para excluir.").arg(objectName()));
    Row row = rows_[current_];
    row.position = current_;
    // The statement runs before the row is removed, so a failed delete leaves the row in place.
    if (!CachedUpdates)
        applyRow(row, true);
    rows_.removeAt(current_);
    // With CachedUpdates a row never written simply disappears; others keep their index and values
    // as read for ApplyUpdates or CancelUpdates.
    if (CachedUpdates && row.status != RowStatus::Inserted) {
        row.current = row.original;
        deleted_.append(row);
    }
    if (current_ >= rows_.size())
        current_ = int(rows_.size()) - 1;
    eof_ = rows_.isEmpty();
    resetModel();
    emit afterDelete();
    scrolled();
}

bool DataQuery::UpdatesPending() const
{
    if (!deleted_.isEmpty())
        return true;
    for (int i = 0; i < rows_.size(); ++i) {
        // The record being inserted does not count until posted; an unposted edit does not count
        // either, since its status changes only at Post.
        const bool unposted = state_ == RecordState::Insert && i == current_;
        if (rows_[i].status != RowStatus::Unmodified && !unposted)
            return true;
    }
    return false;
}

void DataQuery::ApplyUpdates()
{
    checkActive();
    if (editing())
        Post();
    // Deletions go first, then inserts and changes in row order. Statuses are left as they are, so
    // a failure part-way leaves every change pending for CancelUpdates or another try.
    for (const Row &row : std::as_const(deleted_))
        applyRow(row, true);
    for (const Row &row : std::as_const(rows_)) {
        if (row.status != RowStatus::Unmodified)
            applyRow(row, false);
    }
}

// The current values become the originals, so later updates bind ":OLD_" to what was written. No
// signal is emitted and the model is not told.
void DataQuery::CommitUpdates()
{
    deleted_.clear();
    for (Row &row : rows_) {
        row.original = row.current;
        row.status = RowStatus::Unmodified;
    }
}

void DataQuery::CancelUpdates()
{
    Cancel();
    // Walks backwards so removing an inserted row does not shift rows still to be visited.
    for (qsizetype i = rows_.size() - 1; i >= 0; --i) {
        if (rows_[i].status == RowStatus::Inserted) {
            rows_.removeAt(i);
        } else {
            rows_[i].current = rows_[i].original;
            rows_[i].status = RowStatus::Unmodified;
        }
    }
    // Deleted rows go back in reverse order at their saved index: deleting record 2 twice saves
    // [2, 2]; the second one goes back at 2, then the first at 2 before it, restoring the old
    // order.
    for (qsizetype i = deleted_.size() - 1; i >= 0; --i) {
        Row row = deleted_[i];
        row.status = RowStatus::Unmodified;
        rows_.insert(std::clamp(row.position, 0, int(rows_.size())), row);
    }
    deleted_.clear();
    if (current_ >= rows_.size())
        current_ = int(rows_.size()) - 1;
    if (current_ < 0 && !rows_.isEmpty())
        current_ = 0;
    eof_ = rows_.isEmpty();
    resetModel();
    scrolled();
}

void DataQuery::setUpdateSql(const QString &insertSql, const QString &modifySql, const QString &deleteSql)
{
    insertSql_ = insertSql;
    modifySql_ = modifySql;
    deleteSql_ = deleteSql;
}

void DataQuery::setUpdateTable(const QString &table, const QStringList &keyFields, const QStringList &updatableFields)
{
    updateTable_ = table;
    keyFields_ = keyFields;
    updatableFields_ = updatableFields;
}

// With table T and fields ID and NOME this makes "INSERT INTO T (<ID>, <NOME>) VALUES (:ID,
// :NOME)", each column name passed through aspasIdentificador and the table name used as given.
QString DataQuery::makeInsert() const
{
    const QStringList fields = updatableFields_.isEmpty() ? fieldNames() : updatableFields_;
    QStringList columns, values;
    for (const QString &field : fields) {
        columns.append(aspasIdentificador(field));
        values.append(QLatin1Char(':') + field);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(updateTable_, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// The row is found by its keys as read, e.g. "WHERE <ID> = :OLD_ID", so a changed key still finds
// the stored row.
QString DataQuery::makeModify() const
{
    const QStringList fields = updatableFields_.isEmpty() ? fieldNames() : updatableFields_;
    QStringList sets, keys;
    for (const QString &field : fields)
        sets.append(aspasIdentificador(field) + QStringLiteral(" = :") + field);
    for (const QString &key : keyFields_)
        keys.append(aspasIdentificador(key) + QStringLiteral(" = :OLD_") + key);
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(updateTable_, sets.join(QStringLiteral(", ")), keys.join(QStringLiteral(" AND ")));
}

QString DataQuery::makeDelete() const
{
    QStringList keys;
    for (const QString &key : keyFields_)
        keys.append(aspasIdentificador(key) + QStringLiteral(" = :OLD_") + key);
    return QStringLiteral("DELETE FROM %1 WHERE %2").arg(updateTable_, keys.join(QStringLiteral(" AND ")));
}

// A statement given with setUpdateSql wins over one made from the update table; with neither,
// nothing is written.
void DataQuery::applyRow(const Row &row, bool deleted)
{
    QString statement;
    bool mustTouchRow = false;
    if (deleted) {
        statement = !deleteSql_.isEmpty() ? deleteSql_ : (updateTable_.isEmpty() ? QString() : makeDelete());
        mustTouchRow = true;
    } else if (row.status == RowStatus::Inserted) {
        statement = !insertSql_.isEmpty() ? insertSql_ : (updateTable_.isEmpty() ? QString() : makeInsert());
    } else {
        statement = !modifySql_.isEmpty() ? modifySql_ : (updateTable_.isEmpty() ? QString() : makeModify());
        mustTouchRow = true;
    }
    if (statement.isEmpty())
        return; // an in-memory table
    SqlQuery query(statement, connection());
    // Every name of the statement is bound: ":field" to the new value, ":OLD_field" to the value
    // as read, any other name to a parameter of the query.
    for (const auto &param : params_)
        query.bind(param.first, param.second);
    for (int i = 0; i < layout_.count(); ++i) {
        const QString name = layout_.fieldName(i);
        query.bind(name, row.current.value(i));
        query.bind(QStringLiteral("OLD_") + name, row.original.value(i));
    }
    query.exec();
    // Changes and deletions must reach a row: zero rows affected means the record as read is no
    // longer stored, and an error is raised. Inserts are not checked.
    if (mustTouchRow && query.numRowsAffected() == 0)
        throw DatabaseError(QCoreApplication::translate("mervo::DataQuery", "Registro alterado ou excluído por outro usuário."));
}

// A snapshot for the caller; blobFields names every blob column in lowercase, changed or not.
RecordBuffer DataQuery::recordBuffer() const
{
    RecordBuffer buffer;
    buffer.state = active_ ? state_ : RecordState::Closed;
    buffer.positioned = active_ && current_ >= 0;
    if (buffer.positioned) {
        buffer.original = rows_[current_].original;
        buffer.current = editing() ? buffer_ : rows_[current_].current;
    }
    buffer.modifiedBlobs = modifiedBlobs_;
    for (int i = 0; i < layout_.count(); ++i) {
        if (isBlob(layout_.field(i)))
            buffer.blobFields.insert(layout_.fieldName(i).toLower());
    }
    return buffer;
}

void DataQuery::setDisplayLabel(const QString &field, const QString &label)
{
    // Labels are keyed in lowercase, so any spelling of the field finds them; every column header
    // is repainted.
    labels_.insert(field.toLower(), label);
    if (model_)
        emit model_->headerDataChanged(Qt::Horizontal, 0, model_->columnCount() - 1);
}

QString DataQuery::displayLabel(const QString &field) const
{
    return labels_.value(field.toLower(), field);
}

void DataQuery::setVisibleFields(const QStringList &fields)
{
    visible_ = fields;
    resetModel();
}

QStringList DataQuery::visibleFields() const
{
    if (!visible_.isEmpty())
        return visible_;
    return fieldNames();
}

// Made on first use with the query as its Qt parent; until then every model_ check skips
// notifications.
DataQueryModel *DataQuery::model()
{
    if (!model_)
        model_ = new DataQueryModel(this);
    return model_;
}

// --- DataQueryModel -----------------------------------------------------------------------------

DataQueryModel::DataQueryModel(DataQuery *query) : QAbstractTableModel(query), query_(query) {}

int DataQueryModel::rowCount(const QModelIndex &parent) const
{
    // Counts the records held so far; a grid grows through canFetchMore and fetchMore as it
    // scrolls.
    return parent.isValid() ? 0 : query_->RecordCount();
}

int DataQueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(query_->visibleFields().size());
}

QString DataQueryModel::fieldAt(int column) const
{
    const QStringList fields = query_->visibleFields();
    return column >= 0 && column < fields.size() ? fields[column] : QString();
}

QVariant DataQueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // The column maps through the visible field names to a result column; a name not in the result
    // gives -1 and so Null.
    const QVariant value = query_->value(index.row(), query_->fieldIndex(fieldAt(index.column())));
    // Dates are formatted only for display; the edit role keeps the QDate or QDateTime value.
    if (role == Qt::DisplayRole && value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (role == Qt::DisplayRole && value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return value;
}

bool DataQueryModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Moves the current record to the edited row first, which posts any edit on another row, then
    // changes the field inside guarded.
    return guarded(
        [&] {
            query_->setRecNo(index.row());
            query_->setFieldValue(fieldAt(index.column()), value);
        },
        query_);
}

Qt::ItemFlags DataQueryModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool DataQueryModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && query_->CanFetchMore();
}

void DataQueryModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    guarded([&] { query_->FetchMore(); }, query_);
}

QVariant DataQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers count from 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    return query_->displayLabel(fieldAt(section));
}

void DataQueryModel::rowChanged(int row)
{
    // Out-of-range rows are ignored, e.g. -1 when there is no current record.
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace mervo
