/*
 * Routes exceptions that escape guarded code to one process-wide handler. guarded runs a callable
 * and passes anything it throws to handleException. That function drops EAbort silently and hands
 * every other error to the handler set with setExceptionHandler. It shows the plain message when
 * no handler is installed or the handler itself throws, and when even the message box fails, the
 * text goes to the debug log.
 */
#include "ui/common/exception_guard.h"

#include "db/database_error.h"
#include "ui/common/presenter.h"

#include <QCoreApplication>
#include <QDebug>

namespace mervo {

namespace {
ExceptionHandler &installedHandler()
{
    // A function-local static, so the slot exists from its first use.
    static ExceptionHandler handler;
    return handler;
}

void showRawText(const QString &text)
{
    try {
        presenter().messageBox(BoxKind::Error, QCoreApplication::translate("mervo::ExceptionGuard", "Mensagem"), text, {DialogButton::Ok});
    } catch (...) {
        qWarning().noquote() << "Unhandled error:" << text;
    }
}
} // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler handler)
{
    // Returns the replaced handler so a caller can restore it later.
    ExceptionHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

QString exceptionMessage(std::exception_ptr error)
{
    // A null pointer yields an empty text.
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError &e) {
        return e.message();
    } catch (const OperatorError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("mervo::ExceptionGuard", "Erro desconhecido.");
    }
}

void handleException(QObject *sender, std::exception_ptr error) noexcept
{
    try {
        // A null error skips the rethrow and still reaches the handler, which receives the null
        // pointer.
        if (error)
            std::rethrow_exception(error);
    } catch (const EAbort &) {
        return; // the operator has been told already
    } catch (...) {
    }
    // Copy: the handler may replace itself while it runs.
    const ExceptionHandler handler = installedHandler();
    if (!handler) {
        showRawText(exceptionMessage(error));
        return;
    }
    try {
        handler(sender, error);
    } catch (...) {
        // The handler could not present the error (for instance the translation query failed):
        // the operator still sees the original text.
        const QString original = exceptionMessage(error);
        qWarning().noquote() << "The error handler failed:" << exceptionMessage(std::current_exception());
        showRawText(original);
    }
}

bool guarded(const std::function<void()> &handler, QObject *sender) noexcept
{
    try {
        handler();
        return true;
    } catch (...) {
        handleException(sender, std::current_exception());
        // false tells the caller the callable did not finish.
        return false;
    }
}

} // namespace mervo
