#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace mervo {

// An explicit transaction on a connection (by default the shared `Data_Base`) that rolls back
// when it goes out of scope without commit().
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

private:
    QSqlDatabase connection_;
    bool active_ = false;
};

// Runs statements whose errors the caller ignores. Outside a transaction they run as they are;
// inside one they run under a savepoint, so a failure is undone alone and does not abort the
// caller's transaction (the server would otherwise refuse every later statement). Returns true
// when `work` finished without an exception; the exception itself is swallowed.
bool runIgnoringErrors(const std::function<void()> &work);
bool runIgnoringErrors(const QSqlDatabase &connection, const std::function<void()> &work);

} // namespace mervo
