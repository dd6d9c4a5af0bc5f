/*
 * Turns the progress of a camera blend into a weight from 0 to 1, and reads and writes the blend
 * style as JSON.
 */
#include "platform/camera_system.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace fg {

namespace {

// The position in this table is the enum's value, for reading and for writing, so the two must
// keep the same order.
constexpr std::array<std::string_view, 8> kStyleNames = {"Cut",    "EaseInOut", "EaseIn", "EaseOut",
                                                         "HardIn", "HardOut",   "Linear", "Custom"};

// The cubic from 0 to 1 with slopes m0 at the start and m1 at the end.
float hermite(float t, float m0, float m1) {
    // The middle term is the plain ease; the slopes bend it. At t = 0.5, slopes 0 and 0 give 0.5,
    // slopes 1 and 0 give 0.625, and slopes 0 and 1 give 0.375.
    const float t2 = t * t, t3 = t2 * t;
    return (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) + (t3 - t2) * m1;
}

}  // namespace

float cameraBlendWeight(CameraBlendStyle style, float t, const AnimationCurve* custom) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (style) {
        case CameraBlendStyle::Cut: return 1.0f;
        case CameraBlendStyle::EaseInOut: return hermite(t, 0.0f, 0.0f);
        case CameraBlendStyle::EaseIn: return hermite(t, 1.0f, 0.0f);
        case CameraBlendStyle::EaseOut: return hermite(t, 0.0f, 1.0f);
        // The cubes lean harder than the eases: at t = 0.5 HardIn gives 0.125 and HardOut 0.875.
        case CameraBlendStyle::HardIn: return t * t * t;
        case CameraBlendStyle::HardOut: return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case CameraBlendStyle::Linear: return t;
        // The clamp keeps a curve that overshoots from carrying the blend past either shot;
        // without a curve the blend is linear.
        case CameraBlendStyle::Custom: return custom ? std::clamp(custom->evaluate(t), 0.0f, 1.0f) : t;
    }
    return t;
}

void FieldCodec<CameraBlendStyle>::read(const Json& v, CameraBlendStyle& out, LoadContext& ctx) {
    if (v.is_number_integer()) {
        const int n = v.get<int>();
        // The number is a table position, so 6 means Linear.
        if (n < 0 || n >= static_cast<int>(kStyleNames.size())) ctx.fail("blend style number must be 0 to 7");
        out = static_cast<CameraBlendStyle>(n);
        return;
    }
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        for (std::size_t i = 0; i < kStyleNames.size(); ++i)
            if (kStyleNames[i] == name) {
                out = static_cast<CameraBlendStyle>(i);
                return;
            }
    }
    detail::failType(v, "a blend style: Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear or Custom", ctx);
}

// Always writes the name, so a style loaded as 1 is saved as EaseInOut.
Json FieldCodec<CameraBlendStyle>::write(CameraBlendStyle v) {
    return std::string(kStyleNames[static_cast<std::size_t>(v)]);
}

}  // namespace fg
