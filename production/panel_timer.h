#pragma once

// The timers of the production panel (the stop control's idle timer and chronometer) behind a
// seam: the windows run on real QTimers, tests install a manual clock and advance it without
// waiting.

#include "core/replaceable.h"

#include <QObject>
#include <functional>
#include <memory>

namespace mervo {

class PanelTimer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PanelTimer() override = default;

    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();
};

// Makes the timers of the panel windows; the default makes QTimer-based ones.
using PanelTimerFactory = std::function<PanelTimer *(QObject *parent)>;
PanelTimer *createPanelTimer(QObject *parent);
Replaceable<PanelTimerFactory> &panelTimerFactorySlot();
// Installs a factory (tests); an empty one restores the default. Returns the previous one.
PanelTimerFactory setPanelTimerFactory(PanelTimerFactory factory);

} // namespace mervo
