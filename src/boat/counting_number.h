#pragma once
// A number on screen that counts to a new value over half a second instead of jumping,
// so a gain or a price taken is seen happening. Whole numbers while counting; the exact
// value (12.5 stays 12.5) once there.
//
//   shown = money.step(stats.Money, time.unscaledDeltaTime);
#include <algorithm>
#include <cmath>

class CountingNumber {
public:
    static constexpr float kCountSeconds = 0.5f;

    // The value to show now, `seconds` after the last call, counting toward `target`.
    // The first call, and every call after snapTo, shows the target at once.
    float step(float target, float seconds) {
        if (!started_) snapTo(target);
        if (target != to_) {
            from_ = shown_;
            to_ = target;
            elapsed_ = 0.0f;
        }
        elapsed_ = std::min(kCountSeconds, elapsed_ + std::max(0.0f, seconds));
        const float f = elapsed_ / kCountSeconds;
        const float eased = 1.0f - (1.0f - f) * (1.0f - f);  // quick start, gentle landing
        shown_ = f >= 1.0f ? to_ : std::round(from_ + (to_ - from_) * eased);
        return shown_;
    }
    // Shows `value` at once (a screen that opens shows the balance as it is).
    void snapTo(float value) {
        started_ = true;
        from_ = to_ = shown_ = value;
        elapsed_ = kCountSeconds;
    }
    bool counting() const { return elapsed_ < kCountSeconds; }

private:
    bool started_ = false;
    float from_ = 0.0f, to_ = 0.0f, shown_ = 0.0f;
    float elapsed_ = kCountSeconds;
};
