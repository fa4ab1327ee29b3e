#pragma once

// What the simulated scale weighs over time: a list of steps written as a small script, one
// step per line or separated by ";", "#" starting a comment:
//   period MS          time between frames (default 100)
//   jitter KG          noise amplitude of unstable readings (default 0)
//   zero MS            empty platform, stable, for MS
//   weight KG [MS]     KG at once, stable (for MS, or for good when it is the last step)
//   load KG MS         ramp from the current weight to KG over MS, unstable
//   settle MS          hold the current weight, stable
//   unstable MS        hold the current weight with jitter, unstable
//   remove MS          ramp down to 0 over MS, unstable
//   repeat             start again from the first step (last step only)
// After the last step (without repeat) the scale stays at the last weight, stable.

#include "tools/scale_simulator/scale_frames.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <optional>

namespace mervo::sim {

class WeightProfile {
public:
    struct Step {
        enum class Kind { Weight, Load, Settle, Unstable, Remove };
        Kind kind = Kind::Weight;
        double target = 0; // Weight, Load
        qint64 durationMs = 0;
    };

    WeightProfile() = default;

    // Parses a script; nullopt with the reason in `error` for an unknown command or a bad value.
    static std::optional<WeightProfile> parse(const QString &script, QString *error = nullptr);
    // Built-in profiles: "demo" (boxes put on and taken off in turn), "static" (10 kg at rest),
    // "empty" (0 kg at rest); nullopt for another name.
    static std::optional<WeightProfile> named(const QString &name);
    // A constant stable weight.
    static WeightProfile constant(double weight);

    int periodMs() const { return periodMs_; }
    void setPeriodMs(int periodMs) { periodMs_ = periodMs; }
    double jitter() const { return jitter_; }
    void setJitter(double jitter) { jitter_ = jitter; }
    void setSeed(quint32 seed) { random_.seed(seed); }
    bool repeats() const { return repeat_; }
    const QList<Step> &steps() const { return steps_; }
    // Length of one pass through the steps (milliseconds).
    qint64 cycleMs() const;

    // The reading at `elapsedMs` after the start (jitter drawn from the profile's generator).
    Reading sample(qint64 elapsedMs);

private:
    QList<Step> steps_;
    int periodMs_ = 100;
    double jitter_ = 0;
    bool repeat_ = false;
    QRandomGenerator random_{1};
};

} // namespace mervo::sim
