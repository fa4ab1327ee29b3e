#include "production/timer_recovery.h"

#include "db/sql_query.h"
#include "production/panel_timer.h"
#include "core/exception_guard.h"

namespace mervo {

TimerRecovery::TimerRecovery(PanelTimer *timer, std::function<void()> handler, QObject *owner)
    : QObject(owner), timer_(timer), probe_(createPanelTimer(this)), handler_(std::move(handler)), owner_(owner)
{
    probe_->setObjectName(timer->objectName() + QStringLiteral("Sonda"));
    probe_->setInterval(kProbeIntervalMs);
    connect(timer_, &PanelTimer::timeout, this, &TimerRecovery::tick);
    connect(probe_, &PanelTimer::timeout, this, &TimerRecovery::probeTick);
}

void TimerRecovery::tick()
{
    if (paused_)
        return;
    try {
        handler_();
    } catch (const EAbort &) {
        // the handler has told the operator already
    } catch (...) {
        // Paused before the report: the report's box runs its own event loop, where further
        // ticks would otherwise open box after box.
        timer_->stop();
        paused_ = true;
        probe_->start();
        handleException(owner_, std::current_exception());
    }
}

void TimerRecovery::probeTick()
{
    try {
        SqlQuery::scalar(QStringLiteral("SELECT 1"));
    } catch (...) {
        return; // still gone; the outage was reported already
    }
    probe_->stop();
    paused_ = false;
    timer_->start();
    emit resumed();
}

} // namespace mervo
