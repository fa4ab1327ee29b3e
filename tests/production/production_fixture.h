#pragma once

// The demo plant in a database of its own per test, the connected superuser registered as an
// operator of every line, terminal BALANCA01, a scripted presenter and manual panel timers.

#include "production/panel_timer.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/test_database.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace mervo::test {

// A panel timer driven by the test: advance() moves its clock and fires it as often as its
// interval has passed while it runs.
class ManualTimer : public PanelTimer {
public:
    using PanelTimer::PanelTimer;
    void setInterval(int milliseconds) override { interval_ = milliseconds; }
    int interval() const override { return interval_; }
    void start() override
    {
        active_ = true;
        elapsed_ = 0;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    void advance(int milliseconds);

private:
    int interval_ = 0;
    qint64 elapsed_ = 0;
    bool active_ = false;
};

class ManualTimerScope {
public:
    ManualTimerScope();
    ~ManualTimerScope();
    ManualTimerScope(const ManualTimerScope &) = delete;
    ManualTimerScope &operator=(const ManualTimerScope &) = delete;

private:
    PanelTimerFactory previous_;
};

ManualTimer *manual(PanelTimer *timer);

class ProductionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs statements as the superuser on the test database.
    void exec(const QString &statement) const { db_->exec(statement); }
    QVariant scalar(const QString &statement) const;

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<ScriptedPresenterScope> uiScope_;
    ScriptedPresenter *ui_ = nullptr; // what the windows presented
    std::unique_ptr<ManualTimerScope> timers_;
    QByteArray previousClientName_;
    bool hadClientName_ = false;
};

} // namespace mervo::test
