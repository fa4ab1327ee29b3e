/*
 * Checks weight profiles: scripts of timed steps separated by newlines or semicolons, with #
 * starting a comment. `sample(t)` gives the weight and the stability at time t. `repeat` makes the
 * steps start over after each cycle, while without it the last value is held. Named profiles and
 * refused scripts are checked too.
 */
#include "tools/scale_simulator/weight_profile.h"

#include <gtest/gtest.h>

using namespace mervo::sim;

namespace {

TEST(WeightProfile, LoadSettleRemoveOverTime)
{
    // The steps take 100 ms each, so the cycle is 400. At 150 the load is halfway up its ramp, 5
    // and unstable. At 250 it has settled at 10. At 350 it is halfway down again. From 400 on,
    // including 100000, it holds 0 and stable, since nothing repeats. The period of 50 does not
    // count toward the cycle.
    auto profile = WeightProfile::parse(QStringLiteral("period 50\nzero 100 # empty\nload 10 100; settle 100\nremove 100"));
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->periodMs(), 50);
    EXPECT_EQ(profile->cycleMs(), 400);
    struct Point { qint64 t; double weight; bool stable; };
    for (const Point &point : {Point{0, 0, true}, Point{99, 0, true}, Point{150, 5, false}, Point{250, 10, true},
                               Point{350, 5, false}, Point{400, 0, true}, Point{100000, 0, true}}) {
        const Reading reading = profile->sample(point.t);
        EXPECT_DOUBLE_EQ(reading.weight, point.weight) << point.t;
        EXPECT_EQ(reading.stable, point.stable) << point.t;
    }
}

TEST(WeightProfile, RepeatStartsOverAndJitterOnlyShakesUnstableReadings)
{
    // The cycle is 200 ms: 100 ms stable at 2, then 100 ms unstable at 2 with up to 0.5 of jitter.
    // `repeat` makes t % 200 pick the phase.
    auto profile = WeightProfile::parse(QStringLiteral("jitter 0.5; weight 2 100; unstable 100; repeat"));
    ASSERT_TRUE(profile.has_value());
    EXPECT_TRUE(profile->repeats());
    bool shook = false;
    for (qint64 t = 0; t < 1000; t += 10) {
        const Reading reading = profile->sample(t);
        if ((t % 200) < 100) {
            EXPECT_TRUE(reading.stable);
            EXPECT_DOUBLE_EQ(reading.weight, 2.0);
        } else {
            EXPECT_FALSE(reading.stable);
            EXPECT_LE(std::abs(reading.weight - 2.0), 0.5);
            // At least one unstable sample must actually move off 2, or the jitter would be doing
            // nothing.
            shook = shook || reading.weight != 2.0;
        }
    }
    EXPECT_TRUE(shook);
}

TEST(WeightProfile, NamedProfiles)
{
    auto demo = WeightProfile::named(QStringLiteral("demo"));
    ASSERT_TRUE(demo.has_value());
    EXPECT_TRUE(demo->repeats());
    bool loaded = false;
    for (qint64 t = 0; t < demo->cycleMs(); t += 100)
        loaded = loaded || (demo->sample(t).stable && demo->sample(t).weight > 1);
    EXPECT_TRUE(loaded);
    EXPECT_DOUBLE_EQ(WeightProfile::named(QStringLiteral("static"))->sample(5000).weight, 10.0);
    // Script text is not a profile name, so `named` refuses it.
    EXPECT_FALSE(WeightProfile::named(QStringLiteral("load 1 1")).has_value());
}

TEST(WeightProfile, BadScriptsAreRefusedWithTheReason)
{
    // The list mixes unknown words, missing or non-numeric arguments, negative or zero values, a
    // `repeat` that is not last, and a `repeat` after only a zero-length step.
    for (const char *script : {"lift 10 100", "load 10", "load ten 100", "settle -5", "period 0", "repeat; zero 10",
                               "weight", "jitter x", "zero 0; repeat"}) {
        QString error;
        EXPECT_FALSE(WeightProfile::parse(QString::fromLatin1(script), &error).has_value()) << script;
        EXPECT_FALSE(error.isEmpty()) << script;
    }
}

} // namespace
