#include "db/data_base.h"

namespace mervo {

namespace {
QSqlDatabase &sharedConnection()
{
    static QSqlDatabase connection;
    return connection;
}
} // namespace

QSqlDatabase &Data_Base()
{
    return sharedConnection();
}

void SetDataBase(const QSqlDatabase &connection)
{
    sharedConnection() = connection;
}

void ResetDataBase()
{
    sharedConnection() = QSqlDatabase();
}

} // namespace mervo
