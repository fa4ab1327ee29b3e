#pragma once

// Application-wide watch of the operator's activity for the stop control: the event loop
// becoming idle, and input (key presses, left or right mouse-button presses, menu use) or the
// station's activity signal. Timer events never count as activity.

#include <QEvent>
#include "production/activity_signal.h"
#include <QObject>
#include <QPointer>

class QAbstractEventDispatcher;

namespace mervo {

class ActivityWatch : public QObject {
    Q_OBJECT
public:
    explicit ActivityWatch(QObject *parent = nullptr);
    ~ActivityWatch() override;

    // Starts watching the application (installs the event filter and the idle hook).
    void install();
    // Stops watching.
    void remove();
    bool installed() const { return installed_; }

    // Whether an event counts as the operator's activity.
    static bool isActivity(const QEvent *event);

signals:
    // The event loop is about to wait for events: nobody is doing anything right now.
    void idle();
    // Input or the station's activity signal arrived.
    void activity();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool installed_ = false;
    QPointer<QAbstractEventDispatcher> dispatcher_;
    QMetaObject::Connection idleConnection_;
};

} // namespace mervo
