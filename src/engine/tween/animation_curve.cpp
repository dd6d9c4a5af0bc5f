#include "platform/animation_curve.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace fg {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Two keys at one time would make a zero-length segment; keep the later one.
    auto last = std::unique(keys_.rbegin(), keys_.rend(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; });
    // The reverse pass packs the kept keys at the back of the vector, so the leftovers are at the
    // front: times 0, 1, 1, 2 leave one stale slot before 0, 1, 2.
    keys_.erase(keys_.begin(), last.base());
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero; the slope becomes 0 and the constructor then keeps just
    // the second key.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    // Flat tangents at both ends reduce the Hermite form to 3s^2 - 2s^3, so a quarter of the time
    // gives about 0.156 of the change.
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::constant(float value) {
    return AnimationCurve({{0.0f, value, 0.0f, 0.0f}});
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The range checks above leave time strictly between the first and last key, so next is
    // neither begin nor end and both neighbours exist.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are value per unit of time while s runs from 0 to 1, hence the factor span.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

namespace {

// Stands for a slope too steep for a float (clamped to it rather than cast, which would be
// undefined); refused below like any other segment that leaves the float range.
constexpr double kBeyondFloat = 2.0 * std::numeric_limits<float>::max();

// Every value the curve takes between two keys stays finite, or the curve is refused: a
// pose sampled from it would otherwise reach physics and drawing as infinity or NaN. The
// two value weights of a Hermite segment are positive and add up to 1, and each tangent
// weight stays within 4/27, so max(|a|, |b|) + 4/27 * span * (|a.out| + |b.in|) bounds it.
void refuseUnboundedSegments(const AnimationCurve& curve, LoadContext& ctx) {
    constexpr double kLimit = 0.5 * std::numeric_limits<float>::max();  // room for the float sums' rounding
    const std::vector<Keyframe>& keys = curve.keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Keyframe& a = keys[i];
        const bool last = i + 1 == keys.size();
        const Keyframe& b = last ? a : keys[i + 1];
        const double span = double(b.time) - a.time;
        const double bound = std::max(std::abs(double(a.value)), std::abs(double(b.value))) +
                             4.0 / 27.0 * span * (std::abs(double(a.outTangent)) + std::abs(double(b.inTangent)));
        const bool tangentsFit = std::abs(a.inTangent) <= kLimit && std::abs(a.outTangent) <= kLimit;
        if (span <= kLimit && bound <= kLimit && tangentsFit) continue;
        ctx.fail("the curve can reach values beyond the float range " +
                 (last ? "at its last key (time " + fmt::format("{}", a.time) + ")"
                       : "between the keys at times " + fmt::format("{}", a.time) + " and " + fmt::format("{}", b.time)) +
                 ": its values or slopes are too large");
    }
}

}  // namespace

void FieldCodec<AnimationCurve>::read(const Json& v, AnimationCurve& out, LoadContext& ctx) {
    constexpr const char* kShape = "a list of keys [time, value(, in, out)] or {\"time\", \"value\", \"in\", \"out\"}";
    if (!v.is_array()) detail::failType(v, kShape, ctx);
    struct Entry {
        Keyframe key;
        std::optional<float> in, out;
    };
    std::vector<Entry> entries;
    entries.reserve(v.size());
    for (const Json& k : v) {
        Entry e;
        if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            e.key.time = detail::readNumber(k[0], ctx);
            e.key.value = detail::readNumber(k[1], ctx);
            if (k.size() == 4) {
                e.in = detail::readNumber(k[2], ctx);
                e.out = detail::readNumber(k[3], ctx);
            }
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            for (const auto& [name, value] : k.items())
                if (name != "time" && name != "value" && name != "in" && name != "out")
                    ctx.fail("unknown key field '" + name + "' (use time, value, in, out)");
            e.key.time = detail::readNumber(k["time"], ctx);
            e.key.value = detail::readNumber(k["value"], ctx);
            if (k.contains("in")) e.in = detail::readNumber(k["in"], ctx);
            if (k.contains("out")) e.out = detail::readNumber(k["out"], ctx);
        } else {
            detail::failType(k, kShape, ctx);
        }
        entries.push_back(e);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key.time < b.key.time; });
    // In double: two finite keys far apart in value can have a slope beyond any float,
    // which the check below then refuses.
    auto slope = [&](std::size_t i, std::size_t j) {
        const double dt = double(entries[j].key.time) - entries[i].key.time;
        return dt != 0.0 ? static_cast<float>(std::clamp((double(entries[j].key.value) - entries[i].key.value) / dt,
                                                         -kBeyondFloat, kBeyondFloat))
                         : 0.0f;
    };
    std::vector<Keyframe> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Keyframe k = entries[i].key;
        const bool first = i == 0, last = i + 1 == entries.size();
        const float before = first ? (last ? 0.0f : slope(i, i + 1)) : slope(i - 1, i);
        const float after = last ? before : slope(i, i + 1);
        k.inTangent = entries[i].in.value_or(before);
        k.outTangent = entries[i].out.value_or(after);
        keys.push_back(k);
    }
    out = AnimationCurve(std::move(keys));
    refuseUnboundedSegments(out, ctx);
}

Json FieldCodec<AnimationCurve>::write(const AnimationCurve& v) {
    Json a = Json::array();
    // Tangents are written out in full, so reading back does not derive them from the neighbours
    // again.
    for (const Keyframe& k : v.keys()) a.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return a;
}

}  // namespace fg
