#include "db/transaction.h"

#include "db/data_base.h"
#include "db/database_error.h"
#include "db/sql_query.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <exception>

namespace mervo {


Transaction::Transaction() : Transaction(Data_Base()) {}

Transaction::Transaction(const QSqlDatabase &connection) : connection_(connection)
{
    requireOpen(connection_);
    if (!connection_.transaction())
        throw DatabaseError(connection_.lastError().text());
    active_ = true;
}

Transaction::~Transaction()
{
    if (active_)
        connection_.rollback();
}

void Transaction::commit()
{
    if (!active_)
        return;
    active_ = false;
    if (!connection_.commit()) {
        const QString text = connection_.lastError().databaseText().isEmpty()
                                 ? connection_.lastError().text()
                                 : connection_.lastError().databaseText();
        connection_.rollback();
        throw DatabaseError(text);
    }
}

void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    connection_.rollback();
}


bool runIgnoringErrors(const std::function<void()> &work)
{
    return runIgnoringErrors(Data_Base(), work);
}

bool runIgnoringErrors(const QSqlDatabase &connection, const std::function<void()> &work)
{
    // A savepoint is refused outside a transaction block, and there a failed statement harms
    // nothing; so the savepoint's own success tells whether one is needed.
    QSqlQuery control(connection);
    const bool guarded = control.exec(QStringLiteral("SAVEPOINT mervo_ignored_error"));
    try {
        work();
    } catch (const std::exception &) {
        if (guarded)
            control.exec(QStringLiteral("ROLLBACK TO SAVEPOINT mervo_ignored_error"));
        return false;
    }
    if (guarded)
        control.exec(QStringLiteral("RELEASE SAVEPOINT mervo_ignored_error"));
    return true;
}

} // namespace mervo
