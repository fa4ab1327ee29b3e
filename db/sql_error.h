#pragma once

#include <QSqlError>
#include <QString>

namespace mervo {

// The text of a failed statement or connection: the server's own message when it sent one,
// else the client driver's.
inline QString serverErrorText(const QSqlError &error)
{
    const QString server = error.databaseText().trimmed();
    return server.isEmpty() ? error.text().trimmed() : server;
}

} // namespace mervo
