#pragma once
// A curve of keyframes with tangents (cubic Hermite between keys), the shape content
// gives to zooms, custom camera blends and custom tween easing.
//
//   fg::AnimationCurve c = fg::AnimationCurve::easeInOut(0, 0, 1, 1);
//   float f = c.evaluate(0.25f);
#include "platform/content.h"

#include <vector>

namespace fg {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope (value per unit of time) arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; of two keys at the same time the later one wins.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Zero slopes at both ends (smoothstep between the two keys).
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float value);

    // Before the first key the first value, after the last key the last value; an
    // empty curve gives 0.
    float evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;
};

// In content a curve is a list of keys, each [time, value], [time, value, in, out] or
// {"time", "value", "in", "out"}. A tangent left out takes the slope of the straight
// segment on its side, so keys given as [time, value] only make a piecewise-linear curve.
template <>
struct FieldCodec<AnimationCurve> {
    static void read(const Json& v, AnimationCurve& out, LoadContext& ctx);
    static Json write(const AnimationCurve& v);
};

}  // namespace fg
