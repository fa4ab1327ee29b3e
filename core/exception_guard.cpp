#include "core/exception_guard.h"

#include "core/errors.h"
#include "core/presenter.h"

#include <QDebug>

namespace mervo {

Replaceable<ExceptionHandler> &exceptionHandlerSlot()
{
    static Replaceable<ExceptionHandler> slot;
    return slot;
}

namespace {
ExceptionHandler &installedHandler()
{
    return exceptionHandlerSlot().installed();
}

void showRawText(const QString &text)
{
    try {
        presenter().messageBox(BoxKind::Error, QStringLiteral("Mensagem"), text, {DialogButton::Ok});
    } catch (...) {
        qWarning().noquote() << "Unhandled error:" << text;
    }
}
} // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler handler)
{
    return exceptionHandlerSlot().replace(std::move(handler));
}

QString exceptionMessage(std::exception_ptr error)
{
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
        return QStringLiteral("Erro desconhecido.");
    }
}

void handleException(QObject *sender, std::exception_ptr error) noexcept
{
    try {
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
        return false;
    }
}

} // namespace mervo
