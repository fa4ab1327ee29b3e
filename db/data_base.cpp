#include "db/data_base.h"

#include "core/errors.h"
#include "db/connection_profile.h"
#include "db/sql_error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <libpq-fe.h>

namespace mervo {

namespace {

QSqlDatabase &sharedConnection()
{
    static QSqlDatabase connection;
    return connection;
}

std::atomic<QThread *> sharedThread{nullptr};

// The calling worker thread's own connection (invalid when it opened none).
thread_local QSqlDatabase *workerConnection = nullptr;

// Per connection name: how often it was reopened, and whether it is lost right now.
struct Health {
    quint64 generation = 0;
    bool lost = false;
};
QMutex healthMutex;
QHash<QString, Health> &healthByName()
{
    static QHash<QString, Health> health;
    return health;
}

PGconn *pgConnection(const QSqlDatabase &connection)
{
    if (!connection.isValid() || !connection.driver())
        return nullptr;
    const QVariant handle = connection.driver()->handle();
    // The driver names the handle after libpq's struct tag ("pg_conn*").
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}


void setLost(const QSqlDatabase &connection, bool lost)
{
    QMutexLocker lock(&healthMutex);
    healthByName()[connection.connectionName()].lost = lost;
}

bool markedLost(const QSqlDatabase &connection)
{
    QMutexLocker lock(&healthMutex);
    return healthByName().value(connection.connectionName()).lost;
}

// The session is gone: work begun under it cannot be finished, and the next statement reopens.
void markLost(const QSqlDatabase &connection)
{
    QMutexLocker lock(&healthMutex);
    Health &health = healthByName()[connection.connectionName()];
    ++health.generation;
    health.lost = true;
}

// Reopens a lost connection with the profile's login and session state; false when the server
// is still unreachable (the connection stays marked lost).
bool reopen(const QSqlDatabase &connection)
{
    const ConnectionProfile profile = connectionProfile();
    QSqlDatabase db = connection;
    db.close();
    if (profile.usable())
        db.setPassword(profile.password);
    if (!db.open())
        return false;
    setLost(db, false); // the session state's own statements run on the reopened connection
    try {
        applySessionState(db, profile);
    } catch (const DatabaseError &) {
        db.close();
        setLost(db, true);
        return false;
    }
    return true;
}

} // namespace

QString connectionLostText(bool inTransaction)
{
    return inTransaction ? QCoreApplication::translate("mervo::Database",
                                                       "A conexão com o banco de dados foi perdida. O trabalho em "
                                                       "andamento não foi gravado; repita a operação.")
                         : QCoreApplication::translate("mervo::Database",
                                                       "A conexão com o banco de dados foi perdida. Repita a operação.");
}

QSqlDatabase &Data_Base()
{
    QThread *owner = sharedThread.load();
    if (owner == nullptr || owner == QThread::currentThread())
        return sharedConnection();
    if (workerConnection)
        return *workerConnection;
    throw DatabaseError(QCoreApplication::translate(
        "mervo::Database", "Esta tarefa em segundo plano não abriu a sua própria conexão com o banco de dados."));
}

void SetDataBase(const QSqlDatabase &connection)
{
    sharedConnection() = connection;
    sharedThread = QThread::currentThread();
}

void ResetDataBase()
{
    sharedConnection() = QSqlDatabase();
}

WorkerConnection::WorkerConnection()
{
    static std::atomic<quint64> counter{0};
    name_ = QStringLiteral("Data_Base_worker_%1").arg(++counter);
    auto connection = std::make_unique<QSqlDatabase>(openProfileConnection(connectionProfile(), name_));
    workerConnection = connection.release();
}

WorkerConnection::~WorkerConnection()
{
    if (workerConnection) {
        workerConnection->close();
        delete workerConnection;
        workerConnection = nullptr;
    }
    QSqlDatabase::removeDatabase(name_);
    QMutexLocker lock(&healthMutex);
    healthByName().remove(name_);
}

const QSqlDatabase &WorkerConnection::connection() const
{
    return *workerConnection;
}

TransactionStatus transactionStatus(const QSqlDatabase &connection)
{
    PGconn *pg = pgConnection(connection);
    if (!pg || PQstatus(pg) != CONNECTION_OK)
        return TransactionStatus::Unknown;
    switch (PQtransactionStatus(pg)) {
    case PQTRANS_IDLE:
        return TransactionStatus::Idle;
    case PQTRANS_INTRANS:
        return TransactionStatus::InTransaction;
    case PQTRANS_INERROR:
        return TransactionStatus::Failed;
    default:
        return TransactionStatus::Unknown;
    }
}

bool connectionBroken(const QSqlDatabase &connection)
{
    PGconn *pg = pgConnection(connection);
    return pg != nullptr && PQstatus(pg) == CONNECTION_BAD;
}

quint64 connectionGeneration(const QSqlDatabase &connection)
{
    QMutexLocker lock(&healthMutex);
    return healthByName().value(connection.connectionName()).generation;
}

void checkConnectionAfterFailure(const QSqlDatabase &connection, bool inTransaction)
{
    if (!connectionBroken(connection))
        return;
    markLost(connection);
    // Reopened by the next statement: the failed statement's query objects still hold results
    // of the old session and must be gone before the driver reconnects.
    throw DatabaseError(connectionLostText(inTransaction));
}

void reopenIfLost(const QSqlDatabase &connection)
{
    const bool lost = markedLost(connection);
    // A loss that a statement outside this layer ran into (a plain query, a rollback) leaves the
    // driver closed without a word: it is reported here, once, like any other loss, and the
    // next statement reopens. Work begun under the lost session is never carried on in another.
    if (!lost && connectionBroken(connection)) {
        markLost(connection);
        throw DatabaseError(connectionLostText(false));
    }
    if (lost && !reopen(connection))
        throw DatabaseError(QCoreApplication::translate("mervo::Database", "Sem conexão com o banco de dados. Tente novamente em instantes."));
}

bool awaitConnection(const QSqlDatabase &connection, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        try {
            reopenIfLost(connection);
            return true;
        } catch (const DatabaseError &) {
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(quint64(std::clamp<qint64>(deadline.remainingTime(), 1, 250)));
    }
}

void reviveIdleConnection(const QSqlDatabase &connection)
{
    if (!markedLost(connection) && connectionBroken(connection))
        markLost(connection);
    reopenIfLost(connection);
    if (transactionStatus(connection) != TransactionStatus::Idle)
        return;
    {
        QSqlQuery probe(connection);
        if (probe.exec(QStringLiteral("SELECT 1")) || !connectionBroken(connection))
            return;
    }
    markLost(connection);
    reopenIfLost(connection);
}

} // namespace mervo
