#pragma once

#include <QSet>
#include <QSqlRecord>
#include <QString>

namespace mervo {

// The editing state of one record of a data set, as the record-editing windows keep it.
enum class RecordState { Closed, Browse, Edit, Insert };
struct RecordBuffer {
    RecordState state = RecordState::Closed;
    bool positioned = false;        // the data set is on a record
    QSqlRecord original;            // values as read (edit state)
    QSqlRecord current;             // values as edited
    QSet<QString> modifiedBlobs;    // blob fields marked modified (lower-case names)
    QSet<QString> blobFields;       // which fields are blobs (lower-case names)
};
bool RegistroModificado(const RecordBuffer *query);

} // namespace mervo
