#include "db/record_buffer.h"

#include <QVariant>

namespace mervo {

// Decides whether a buffered record holds unsaved changes. In insert state any set value counts as
// a change; in edit state current values are compared with the values originally read.
bool RegistroModificado(const RecordBuffer *query)
{
    if (!query || !query->positioned)
        return false;
    if (query->state != RecordState::Edit && query->state != RecordState::Insert)
        return false;
    const QSqlRecord &current = query->current;
    for (int i = 0; i < current.count(); ++i) {
        const QString name = current.fieldName(i).toLower();
        // A blob field counts as changed only when it is marked in modifiedBlobs; its value is
        // never compared.
        if (query->blobFields.contains(name)) {
            if (query->modifiedBlobs.contains(name))
                return true;
            continue;
        }
        const QVariant value = current.value(i);
        if (query->state == RecordState::Insert) {
            if (value.isValid() && !value.isNull())
                return true;
        } else if (value.toString() != query->original.value(current.fieldName(i)).toString()) {
            return true;
        }
    }
    return false;
}

} // namespace mervo
