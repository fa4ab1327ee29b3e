/*
 * Turns the profile script into a list of steps plus the period, jitter and repeat settings, and
 * answers what the scale reads at a given time. parse checks each statement and fills the private
 * fields, while named and constant build profiles through parse or directly. sample finds the step
 * that contains the elapsed time by subtracting step durations in order, carrying the weight each
 * step ends on into the next. Drawing jitter advances the profile's own generator, so sample is
 * not const and the seed fixes the sequence of readings.
 */
#include "tools/scale_simulator/weight_profile.h"

#include <QRegularExpression>
#include <cmath>

namespace mervo::sim {

namespace {
bool number(const QString &text, double *value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    // Infinite and NaN values are refused too, so every weight and jitter is finite.
    return ok && std::isfinite(*value);
}

bool duration(const QString &text, qint64 *value)
{
    bool ok = false;
    *value = text.toLongLong(&ok);
    // Zero is accepted here; period adds its own check for a positive value.
    return ok && *value >= 0;
}
} // namespace

std::optional<WeightProfile> WeightProfile::parse(const QString &script, QString *error)
{
    WeightProfile profile;
    auto fail = [&](const QString &reason) -> std::optional<WeightProfile> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    static const QRegularExpression separators(QStringLiteral("[;\\n]"));
    // A trailing ";" only leaves an empty statement, which is skipped below.
    const QStringList statements = script.split(separators);
    for (QString statement : statements) {
        statement = statement.section(u'#', 0, 0).trimmed();
        if (statement.isEmpty())
            continue;
        // Any statement after repeat fails, which is what keeps repeat last.
        if (profile.repeat_)
            return fail(QStringLiteral("\"repeat\" must be the last step"));
        const QStringList words = statement.split(u' ', Qt::SkipEmptyParts);
        const QString command = words.first().toLower();
        const auto argc = words.size() - 1;
        Step step;
        double value = 0;
        qint64 ms = 0;
        // period, jitter and repeat change settings and add no step, so they may appear anywhere
        // before repeat.
        if (command == u"period") {
            if (argc != 1 || !duration(words[1], &ms) || ms <= 0)
                return fail(QStringLiteral("period needs milliseconds: ") + statement);
            profile.periodMs_ = static_cast<int>(ms);
            continue;
        }
        if (command == u"jitter") {
            if (argc != 1 || !number(words[1], &value) || value < 0)
                return fail(QStringLiteral("jitter needs a weight: ") + statement);
            profile.jitter_ = value;
            continue;
        }
        if (command == u"repeat") {
            if (argc != 0)
                return fail(QStringLiteral("repeat takes no value: ") + statement);
            profile.repeat_ = true;
            continue;
        }
        if (command == u"zero") {
            if (argc != 1 || !duration(words[1], &ms))
                return fail(QStringLiteral("zero needs milliseconds: ") + statement);
            step = {Step::Kind::Weight, 0, ms};
        } else if (command == u"weight") {
            if (argc < 1 || argc > 2 || !number(words[1], &value) || (argc == 2 && !duration(words[2], &ms)))
                return fail(QStringLiteral("weight needs a weight and optional milliseconds: ") + statement);
            // Without milliseconds the step takes no time. sample passes over it at once but still
            // adopts its weight, and as the last step that weight holds for good.
            step = {Step::Kind::Weight, value, argc == 2 ? ms : 0};
        } else if (command == u"load") {
            if (argc != 2 || !number(words[1], &value) || !duration(words[2], &ms))
                return fail(QStringLiteral("load needs a weight and milliseconds: ") + statement);
            step = {Step::Kind::Load, value, ms};
        } else if (command == u"settle" || command == u"unstable" || command == u"remove") {
            if (argc != 1 || !duration(words[1], &ms))
                return fail(command + QStringLiteral(" needs milliseconds: ") + statement);
            // These kinds keep target 0 and work from the weight the previous step ended on.
            step.kind = command == u"settle"     ? Step::Kind::Settle
                        : command == u"unstable" ? Step::Kind::Unstable
                                                 : Step::Kind::Remove;
            step.durationMs = ms;
        } else {
            return fail(QStringLiteral("unknown step: ") + statement);
        }
        profile.steps_.append(step);
    }
    // A repeating cycle of 0 ms could not wrap, so "weight 5; repeat" is rejected.
    if (profile.repeat_ && profile.cycleMs() <= 0)
        return fail(QStringLiteral("a repeated profile needs steps that take time"));
    return profile;
}

std::optional<WeightProfile> WeightProfile::named(const QString &name)
{
    const QString n = name.trimmed().toLower();
    // The demo cycle lasts 10600 + 10200 + 11100 = 31900 ms before it starts again.
    if (n == u"demo") {
        // Boxes of different weights put on, left to settle and taken off, over and over.
        return parse(QStringLiteral("period 200; jitter 0.02;"
                                    "zero 3000; load 12.5 1200; unstable 600; settle 5000; remove 800;"
                                    "zero 3000; load 8.75 1000; unstable 400; settle 5000; remove 800;"
                                    "zero 3000; load 21.34 1500; unstable 800; settle 5000; remove 800;"
                                    "repeat"));
    }
    if (n == u"static")
        return constant(10.0);
    if (n == u"empty")
        return constant(0.0);
    return std::nullopt;
}

WeightProfile WeightProfile::constant(double weight)
{
    WeightProfile profile;
    profile.steps_.append({Step::Kind::Weight, weight, 0});
    return profile;
}

qint64 WeightProfile::cycleMs() const
{
    qint64 total = 0;
    for (const Step &step : steps_)
        total += step.durationMs;
    return total;
}

Reading WeightProfile::sample(qint64 elapsedMs)
{
    if (steps_.isEmpty())
        return {0, true};
    const qint64 cycle = cycleMs();
    qint64 t = elapsedMs < 0 ? 0 : elapsedMs;
    // Repeating profiles wrap, so in the demo 35000 ms reads as 3100 ms into the cycle.
    if (repeat_ && cycle > 0)
        t %= cycle;

    double current = 0; // weight at the start of the step
    for (const Step &step : steps_) {
        const bool inside = t < step.durationMs;
        // A zero-length step counts as finished; since t is never below 0, such a step is never
        // inside and only passes its end weight on.
        const double fraction = step.durationMs > 0 ? double(qMin(t, step.durationMs)) / double(step.durationMs) : 1.0;
        double end = current;
        bool stable = true;
        double weight = current;
        switch (step.kind) {
        case Step::Kind::Weight:
            end = weight = step.target;
            break;
        case Step::Kind::Load:
            end = step.target;
            // This is a linear ramp from the carried weight. At 3600 ms into the demo, the zero
            // step leaves 600 ms, which is half of the 1200 ms load, so the reading is 6.25 kg
            // plus jitter.
            weight = current + (step.target - current) * fraction;
            stable = false;
            break;
        case Step::Kind::Remove:
            end = 0;
            weight = current * (1.0 - fraction);
            stable = false;
            break;
        case Step::Kind::Settle:
            break;
        case Step::Kind::Unstable:
            stable = false;
            break;
        }
        if (inside) {
            if (!stable && jitter_ > 0)
                weight += (random_.generateDouble() * 2.0 - 1.0) * jitter_;
            return {weight, stable};
        }
        t -= step.durationMs;
        current = end;
    }
    // Past the last step of a profile that does not repeat, the last weight is read as stable.
    return {current, true};
}

} // namespace mervo::sim
