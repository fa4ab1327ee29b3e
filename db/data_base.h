#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

namespace mervo {

// `Data_Base` is the calling thread's connection.
//
// On the user-interface thread (the thread that set the shared connection) it is the one
// shared connection of every window: a copy of the host's QSqlDatabase when the module adopted
// it (a copy shares the driver, the session and its transaction), or the module's own.
//
// A worker thread opens a connection of its own with a WorkerConnection: the same login, the
// same operator (bound by the profile's next ticket), company and session settings (a libpq
// connection may only be used by one thread). A worker without one gets a DatabaseError, never the shared connection.
QSqlDatabase &Data_Base();

// Replaces the shared connection (adoption of a host connection, or the module's own); the
// calling thread becomes the one that uses it.
void SetDataBase(const QSqlDatabase &connection);

// Forgets the shared connection without closing it (the host owns an adopted connection).
void ResetDataBase();

// The calling worker thread's own connection for the lifetime of this object, opened from the
// connection profile (db/connection_profile.h) and closed when it ends. One per worker thread
// at a time.
class WorkerConnection {
public:
    WorkerConnection();
    ~WorkerConnection();
    WorkerConnection(const WorkerConnection &) = delete;
    WorkerConnection &operator=(const WorkerConnection &) = delete;

    const QSqlDatabase &connection() const;

private:
    QString name_;
};

// --- connection health ------------------------------------------------------------------------
// The server's view of a connection's transaction.
enum class TransactionStatus { Idle, InTransaction, Failed, Unknown };
TransactionStatus transactionStatus(const QSqlDatabase &connection);

// True when the connection to the server is gone (server restarted, network drop).
bool connectionBroken(const QSqlDatabase &connection);

// Counts the reopenings of a connection: work begun under one count cannot be finished under
// another (its transaction went with the lost connection).
quint64 connectionGeneration(const QSqlDatabase &connection);

// The operator's text for a lost connection (work inside a transaction: "not done").
QString connectionLostText(bool inTransaction);

// Called when a statement failed: when the connection was lost, DatabaseError reports the loss
// (as "not done" for work inside a transaction) and the next statement reopens it with the
// profile's login and session state. Returns when the connection is fine.
void checkConnectionAfterFailure(const QSqlDatabase &connection, bool inTransaction);

// Before a statement: a connection lost earlier is reopened (DatabaseError while the server is
// still out of reach).
void reopenIfLost(const QSqlDatabase &connection);

// Reopens a lost connection, trying again until `waitMs` have passed: a server restarting or a
// standby being promoted takes a few seconds. True once the connection is open again (or was
// never lost); false while the server is still out of reach at the end.
bool awaitConnection(const QSqlDatabase &connection, int waitMs);

// Before a unit of work that must not fail half-way for a connection that died while idle (a
// server restarted since the last statement): outside a transaction, a connection that no
// longer answers is reopened now. DatabaseError while the server is still out of reach.
void reviveIdleConnection(const QSqlDatabase &connection);

} // namespace mervo
