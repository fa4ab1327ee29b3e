#pragma once

// Qt has no application-wide hook for exceptions thrown by event handlers (an exception that
// leaves a slot reaches the event loop and ends the process). Every handler of every window
// therefore runs through `guarded`, which hands what it catches to the one installed handler:
// TF_Erro::Translate once the module is synchronised with its host, a plain error box before.
//
//     connectGuarded(B_Confirma, &QPushButton::clicked, this, &TF_X::B_ConfirmaClick);
//     connectGuarded(timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
//     guarded([&] { FormShow(); }, this);   // virtual handlers called from Qt events

#include "core/replaceable.h"

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <tuple>
#include <utility>
#include <type_traits>

namespace mervo {

// A silent refusal: a handler that has already told the operator why (a message window) ends
// the whole event with it; the guard swallows it without any message.
class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};
[[noreturn]] inline void Abort() { throw EAbort(); }

// Receives every exception that escapes a guarded handler, with the handler's sender.
using ExceptionHandler = std::function<void(QObject *sender, std::exception_ptr error)>;

Replaceable<ExceptionHandler> &exceptionHandlerSlot();
// Installs the handler; returns the previous one. An empty handler restores the default
// (an error box with the raw text, through the presenter).
ExceptionHandler setExceptionHandler(ExceptionHandler handler);

// Hands an exception to the installed handler. Never throws: when the handler itself fails,
// the original text is shown in an error box instead.
void handleException(QObject *sender, std::exception_ptr error) noexcept;

// The raw text of an exception (DatabaseError and OperatorError give their message).
QString exceptionMessage(std::exception_ptr error);

// Runs an event handler; an exception is handed to the installed handler. Returns true when the
// handler finished without one.
bool guarded(const std::function<void()> &handler, QObject *sender = nullptr) noexcept;

namespace detail {
// Calls a slot with the longest leading part of the signal's arguments it accepts, as
// QObject::connect does; a member function is called on `receiver`.
template <typename Slot, typename Receiver, typename Tuple, typename Sequence>
struct AcceptsPrefix;
template <typename Slot, typename Receiver, typename Tuple, std::size_t... I>
struct AcceptsPrefix<Slot, Receiver, Tuple, std::index_sequence<I...>> {
    static constexpr bool value = std::is_member_function_pointer_v<Slot>
                                      ? std::is_invocable_v<Slot &, Receiver *, std::tuple_element_t<I, Tuple>...>
                                      : std::is_invocable_v<Slot &, std::tuple_element_t<I, Tuple>...>;
};

template <typename Slot, typename Receiver, typename Tuple, std::size_t... I>
void callWith(Slot &slot, Receiver *receiver, Tuple &arguments, std::index_sequence<I...>)
{
    if constexpr (std::is_member_function_pointer_v<Slot>)
        std::invoke(slot, receiver, std::get<I>(arguments)...);
    else
        std::invoke(slot, std::get<I>(arguments)...);
}

template <std::size_t N, typename Slot, typename Receiver, typename Tuple>
void callLongest(Slot &slot, Receiver *receiver, Tuple &arguments)
{
    if constexpr (AcceptsPrefix<Slot, Receiver, Tuple, std::make_index_sequence<N>>::value) {
        callWith(slot, receiver, arguments, std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the slot accepts none of the signal's arguments");
        if constexpr (N > 0)
            callLongest<N - 1>(slot, receiver, arguments);
    }
}

template <typename Receiver, typename Slot, typename... Args>
void invokeSlot(Receiver *receiver, Slot &slot, Args &&...args)
{
    auto arguments = std::forward_as_tuple(std::forward<Args>(args)...);
    callLongest<sizeof...(Args)>(slot, receiver, arguments);
}
} // namespace detail

// A callable that runs `callable` guarded (for QTimer::singleShot, QMetaObject::invokeMethod ...).
template <typename Callable>
auto guardedCall(QObject *sender, Callable callable)
{
    return [sender, callable](auto &&...args) mutable -> void {
        guarded([&] { detail::invokeSlot(static_cast<QObject *>(nullptr), callable, args...); }, sender);
    };
}

// QObject::connect with the slot run through `guarded`. The slot is a member function of
// `receiver` or any callable; it may take the signal's arguments or none.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, Receiver *receiver, Slot slot,
                                       Qt::ConnectionType type = Qt::AutoConnection)
{
    QObject *senderObject = sender;
    return QObject::connect(
        sender, signal, receiver,
        [senderObject, receiver, slot](auto &&...args) mutable -> void {
            guarded([&] { detail::invokeSlot(receiver, slot, args...); }, senderObject);
        },
        type);
}

} // namespace mervo
