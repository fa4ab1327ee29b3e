#pragma once

// The station's activity signal: posted at every confirmation while the stop panel is visible,
// so that weighings driven by the scale or the reader count as the operator's work for the stop
// control. It stands for the private window message 1025 (the first user message number).

#include <QCoreApplication>
#include <QEvent>

namespace mervo {

inline const QEvent::Type MensagemAtividadeEstacao = static_cast<QEvent::Type>(QEvent::User + 1);

// Posts the activity signal to a receiver (the station).
inline void postaMensagemAtividade(QObject *receiver)
{
    if (receiver)
        QCoreApplication::postEvent(receiver, new QEvent(MensagemAtividadeEstacao));
}

} // namespace mervo
