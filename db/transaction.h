#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace mervo {

// A unit of work on a connection (by default the calling thread's `Data_Base`) that is undone
// when it goes out of scope without commit().
//
// The outermost one on a connection is a transaction (BEGIN, COMMIT, ROLLBACK); one begun while
// a transaction is open - the module's own or one the host opened on the shared connection - is
// a savepoint inside it (SAVEPOINT, RELEASE, ROLLBACK TO), so an inner rollback undoes only the
// inner work and an inner commit commits nothing of the outer work. The host's transaction is
// never committed nor rolled back here.
//
// commit() throws DatabaseError instead of reporting success when a statement failed inside
// the unit and was not undone by an inner rollback, and when the connection was lost since the
// unit began; in both cases the unit's work is undone. When the connection is lost while the
// outermost COMMIT is on its way, the outcome is unknown: CommitOutcomeUnknown (a
// DatabaseError) tells the caller to ask the server what it kept.
class Transaction {
public:
    Transaction();
    explicit Transaction(const QSqlDatabase &connection);
    ~Transaction();

    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool active() const { return active_; }
    // True for a savepoint inside an open transaction.
    bool nested() const { return !savepoint_.isEmpty(); }

private:
    void run(const QString &statement) const;
    void undo() noexcept;

    QSqlDatabase connection_;
    QString savepoint_;
    quint64 generation_ = 0;
    bool active_ = false;
};

// Runs statements whose errors the caller ignores, as a nested unit: a failure is undone alone
// and leaves the caller's transaction usable. Returns true when `work` finished without an
// exception; the exception itself is swallowed.
bool runIgnoringErrors(const std::function<void()> &work);
bool runIgnoringErrors(const QSqlDatabase &connection, const std::function<void()> &work);

} // namespace mervo
