#include "platform/tween.h"
#include "platform/portable_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fg {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // about 10 % overshoot

float bounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Each family by its "in" shape; "out" is the mirror 1 - in(1 - t) and "in-out" runs
// the in shape over the first half and the out shape over the second.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };

float shapeIn(Family f, float t) {
    switch (f) {
        case Family::Sine: return 1.0f - fg::portable::cos(t * kPi / 2.0f);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Expo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Family::Circ: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Family::Back: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Family::Elastic:
            if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * fg::portable::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        case Family::Bounce: return 1.0f - bounceOut(1.0f - t);
    }
    return t;
}

float shapeInOut(Family f, float t) {
    if (f == Family::Back) {
        // A stronger overshoot so each half reads like the single-ended shapes.
        constexpr float c = kBack * 1.525f;
        const float u = 2.0f * t;
        return t < 0.5f ? (u * u * ((c + 1.0f) * u - c)) / 2.0f
                        : ((u - 2.0f) * (u - 2.0f) * ((c + 1.0f) * (u - 2.0f) + c) + 2.0f) / 2.0f;
    }
    if (f == Family::Elastic) {
        if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
        constexpr float c = 2.0f * kPi / 4.5f;
        const float s = fg::portable::sin((20.0f * t - 11.125f) * c);
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                        : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
    }
    return t < 0.5f ? shapeIn(f, 2.0f * t) / 2.0f : 1.0f - shapeIn(f, 2.0f - 2.0f * t) / 2.0f;
}

}  // namespace

float easeValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (ease == Ease::Linear) return t;
    // The enumeration lists each family as In, Out, InOut after Linear.
    const int index = static_cast<int>(ease) - 1;
    const auto family = static_cast<Family>(index / 3);
    switch (index % 3) {
        case 0: return shapeIn(family, t);
        case 1: return 1.0f - shapeIn(family, 1.0f - t);
        default: return shapeInOut(family, t);
    }
}

}  // namespace fg
