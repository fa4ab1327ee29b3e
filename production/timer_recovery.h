#pragma once

// Keeps a timer whose handler runs statements from burying the terminal in error boxes when the
// database is gone. The first failure pauses the timer and is reported once; a slower probe then
// asks the server until a statement works again, and the timer resumes. A timer that fires every
// few seconds therefore shows one box per outage instead of one per tick.

#include <QObject>
#include <functional>

namespace mervo {

class PanelTimer;

class TimerRecovery : public QObject {
    Q_OBJECT
public:
    // How often the probe asks the server while the timer is paused.
    static constexpr int kProbeIntervalMs = 15000;

    // Runs `handler` on every timeout of `timer` (instead of connecting to it directly).
    TimerRecovery(PanelTimer *timer, std::function<void()> handler, QObject *owner);

    // The timer is paused after a failure, waiting for the probe.
    bool paused() const { return paused_; }
    PanelTimer *probe() const { return probe_; }

signals:
    // A statement worked again; the timer runs again.
    void resumed();

private:
    void tick();
    void probeTick();

    PanelTimer *timer_;
    PanelTimer *probe_;
    std::function<void()> handler_;
    QObject *owner_;
    bool paused_ = false;
};

} // namespace mervo
