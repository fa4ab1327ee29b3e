/*
 * Creates the production panel's timers. createPanelTimer calls the factory held in a process-wide
 * Replaceable slot when that factory is non-empty. Otherwise it builds a QtPanelTimer, which
 * forwards each call to its own QTimer and relays its timeout signal.
 */
#include "production/panel_timer.h"

#include <QTimer>

namespace mervo {

namespace {
class QtPanelTimer : public PanelTimer {
public:
    explicit QtPanelTimer(QObject *parent) : PanelTimer(parent), timer_(this)
    {
        connect(&timer_, &QTimer::timeout, this, &PanelTimer::timeout);
    }
    void setInterval(int milliseconds) override { timer_.setInterval(milliseconds); }
    int interval() const override { return timer_.interval(); }
    void start() override { timer_.start(); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

PanelTimerFactory &factory()
{
    return panelTimerFactorySlot().installed();
}
} // namespace

Replaceable<PanelTimerFactory> &panelTimerFactorySlot()
{
    static Replaceable<PanelTimerFactory> slot;
    return slot;
}

PanelTimer *createPanelTimer(QObject *parent)
{
    // An empty std::function tests false, so clearing the slot falls back to the QTimer-based
    // timer.
    if (factory())
        return factory()(parent);
    return new QtPanelTimer(parent);
}

PanelTimerFactory setPanelTimerFactory(PanelTimerFactory replacement)
{
    return panelTimerFactorySlot().replace(std::move(replacement));
}

} // namespace mervo
