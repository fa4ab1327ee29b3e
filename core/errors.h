#pragma once

#include <QString>
#include <stdexcept>

namespace mervo {

// An error raised by the database server or the client driver. `what()` carries the raw
// server text (the error window translates it for the operator).
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString &message, const QString &sqlState = QString())
        : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState) {}
    const QString &message() const { return message_; }
    // The server's five-character error code ("42P18"), when the server sent one.
    const QString &sqlState() const { return sqlState_; }

private:
    QString message_;
    QString sqlState_;
};

// The connection was lost after COMMIT was sent and before the server answered: the work may
// or may not have been committed. Only the server, asked again, can tell.
class CommitOutcomeUnknown : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// A refusal or failure with a fixed operator text (for example "Tipo de dado inválido!").
class OperatorError : public std::runtime_error {
public:
    explicit OperatorError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace mervo
