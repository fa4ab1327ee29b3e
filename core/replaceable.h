#pragma once

#include <utility>

namespace mervo {

// A process-wide piece that a higher floor or a test replaces: the presenter, the sound player,
// the exception handler, the terminator, the timer factory, the window factories. Each keeps
// one of these; `replace` installs a value and hands back the previous one, and a
// ScopedReplacement puts the previous one back when it ends.
template <typename T>
class Replaceable {
public:
    T &installed() { return value_; }
    const T &installed() const { return value_; }

    T replace(T replacement)
    {
        std::swap(value_, replacement);
        return replacement;
    }

private:
    T value_{};
};

template <typename T>
class ScopedReplacement {
public:
    ScopedReplacement(Replaceable<T> &slot, T replacement)
        : slot_(slot), previous_(slot.replace(std::move(replacement)))
    {
    }
    ~ScopedReplacement() { slot_.replace(std::move(previous_)); }

    ScopedReplacement(const ScopedReplacement &) = delete;
    ScopedReplacement &operator=(const ScopedReplacement &) = delete;

private:
    Replaceable<T> &slot_;
    T previous_;
};

} // namespace mervo
