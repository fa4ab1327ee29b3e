/*
 * Watches the whole application for the operator's activity. It filters every event through an
 * event filter on the application object and listens for the main thread's dispatcher signalling
 * that it is about to block. install() and remove() each do their work only when the watch is not
 * already in that state, and the destructor calls remove().
 */
#include "production/activity_watch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QThread>

namespace mervo {

ActivityWatch::ActivityWatch(QObject *parent) : QObject(parent) {}

ActivityWatch::~ActivityWatch() { remove(); }

void ActivityWatch::install()
{
    // Without an application object there is nothing to filter.
    if (installed_ || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    dispatcher_ = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    if (dispatcher_)
        idleConnection_ = connect(dispatcher_, &QAbstractEventDispatcher::aboutToBlock, this, &ActivityWatch::idle);
    installed_ = true;
}

void ActivityWatch::remove()
{
    if (!installed_)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    // Returns false for a connection that was never made, which is the case when no dispatcher was
    // found.
    disconnect(idleConnection_);
    installed_ = false;
}

bool ActivityWatch::isActivity(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        // Middle and other mouse buttons do not count as activity.
        return mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton;
    }
    default:
        return event->type() == MensagemAtividadeEstacao;
    }
}

bool ActivityWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (isActivity(event))
        emit activity();
    // The filter only observes: the event always continues to its receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace mervo
