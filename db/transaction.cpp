/*
 * Opens a unit at construction by reading the connection's transaction status. When the connection
 * is idle it sends BEGIN, inside an open transaction it sends a uniquely named SAVEPOINT, and a
 * failed or unknown status raises an error. The connection generation read at the end of
 * construction is compared later by commit() and undo() to tell whether the connection was
 * replaced in between. commit(), rollback() and the destructor all end the unit through undo(),
 * which clears active_ first, so later calls do nothing. run() executes one statement and turns
 * its failure into DatabaseError.
 */
#include "db/transaction.h"

#include "core/errors.h"
#include "db/data_base.h"
#include "db/sql_error.h"
#include "db/sql_query.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <atomic>
#include <exception>

namespace mervo {

namespace {
QString failedText()
{
    return QCoreApplication::translate("mervo::Database", "Um comando falhou dentro da transação; nada foi gravado.");
}
} // namespace

Transaction::Transaction() : Transaction(Data_Base()) {}

Transaction::Transaction(const QSqlDatabase &connection) : connection_(connection)
{
    reopenIfLost(connection_);
    requireOpen(connection_);
    switch (transactionStatus(connection_)) {
    case TransactionStatus::Idle:
        run(QStringLiteral("BEGIN"));
        break;
    case TransactionStatus::InTransaction: {
        // The counter is shared by the whole process and atomic, so savepoint names stay distinct
        // across threads and nested units. The first nested unit gets mervo_unidade_1 and the next
        // one gets mervo_unidade_2.
        static std::atomic<quint64> counter{0};
        savepoint_ = QStringLiteral("mervo_unidade_%1").arg(++counter);
        run(QStringLiteral("SAVEPOINT ") + savepoint_);
        break;
    }
    case TransactionStatus::Failed:
        throw DatabaseError(failedText());
    case TransactionStatus::Unknown:
        checkConnectionAfterFailure(connection_, false);
        throw DatabaseError(QCoreApplication::translate("mervo::Database", "A conexão com o banco de dados não está aberta."));
    }
    // Set only after BEGIN or SAVEPOINT succeeded. If the constructor throws above, it never
    // finishes, so the destructor never runs.
    generation_ = connectionGeneration(connection_);
    active_ = true;
}

Transaction::~Transaction()
{
    if (active_)
        undo();
}

void Transaction::run(const QString &statement) const
{
    QSqlQuery query(connection_);
    if (!query.exec(statement)) {
        const QString text = serverErrorText(query.lastError());
        checkConnectionAfterFailure(connection_, true);
        throw DatabaseError(text);
    }
}

void Transaction::commit()
{
    if (!active_)
        return;
    // Cleared first, so that each throw below leaves the unit inactive and the destructor cannot
    // undo a second time.
    active_ = false;
    // The connection was replaced, so the old work is already gone and the unit just ends with the
    // error.
    if (connectionGeneration(connection_) != generation_)
        throw DatabaseError(connectionLostText(true));
    // A statement failed inside the unit and the transaction is aborted. The unit's work is rolled
    // back before the error is reported.
    if (transactionStatus(connection_) == TransactionStatus::Failed) {
        active_ = true;
        undo();
        throw DatabaseError(failedText());
    }
    try {
        run(nested() ? QStringLiteral("RELEASE SAVEPOINT ") + savepoint_ : QStringLiteral("COMMIT"));
    } catch (const DatabaseError &error) {
        // Compared before undo(), because undo() sends nothing on a replaced connection.
        const bool lost = connectionGeneration(connection_) != generation_;
        active_ = true;
        undo();
        // COMMIT went out and the answer never came back: the server may have committed.
        if (lost && !nested())
            throw CommitOutcomeUnknown(error.message());
        throw;
    }
}

void Transaction::rollback()
{
    if (active_)
        undo();
}

// Statement results are ignored here, so this can run from the destructor without throwing.
void Transaction::undo() noexcept
{
    active_ = false;
    // Work begun on a connection since lost went with it; the reopened one holds none of it.
    if (connectionGeneration(connection_) != generation_ || !connection_.isOpen())
        return;
    QSqlQuery query(connection_);
    if (nested()) {
        // RELEASE runs only after ROLLBACK TO succeeded. ROLLBACK TO keeps the savepoint, and
        // RELEASE then removes it from the outer transaction.
        if (query.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_))
            query.exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
    } else {
        query.exec(QStringLiteral("ROLLBACK"));
    }
}

bool runIgnoringErrors(const std::function<void()> &work)
{
    return runIgnoringErrors(Data_Base(), work);
}

// Any std::exception from the constructor, from work or from commit gives false. The unit's
// destructor then undoes the work, as a savepoint when a transaction is open.
bool runIgnoringErrors(const QSqlDatabase &connection, const std::function<void()> &work)
{
    try {
        Transaction unit(connection);
        work();
        unit.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace mervo
