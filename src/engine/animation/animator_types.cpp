// Content types of animation playback.
#include "platform/animator.h"

#include "platform/render.h"

#include <array>
#include <utility>

namespace fg {

namespace {

// Maps names to properties for read and back for write. The error text in read spells out the same
// names, so a new entry must be added there too.
constexpr std::array<std::pair<const char*, ClipProperty>, 9> kProperties{{
    {"position.x", ClipProperty::PositionX},
    {"position.y", ClipProperty::PositionY},
    {"rotation", ClipProperty::Rotation},
    {"scale.x", ClipProperty::ScaleX},
    {"scale.y", ClipProperty::ScaleY},
    {"color.r", ClipProperty::ColorR},
    {"color.g", ClipProperty::ColorG},
    {"color.b", ClipProperty::ColorB},
    {"color.a", ClipProperty::ColorA},
}};

}  // namespace

// Accepts the members in any order and refuses unknown ones, so a misspelt name is reported
// instead of ignored. Only "property" is required: without "path" the track drives the animator's
// own object, and without "curve" the curve stays as constructed.
void FieldCodec<ClipTrack>::read(const Json& v, ClipTrack& out, LoadContext& ctx) {
    if (!v.is_object()) detail::failType(v, "{\"path\", \"property\", \"curve\"}", ctx);
    // Kept because each member extends the field name for its own errors, giving for example
    // "tracks.curve" from "tracks". It is put back after the loop, so the missing property is
    // reported against the track itself.
    const std::string field = ctx.field;
    // Starts from a fresh track, so no member left out of the JSON keeps an old value.
    out = ClipTrack();
    bool hasProperty = false;
    for (const auto& [name, member] : v.items()) {
        ctx.field = field + "." + name;
        if (name == "path") {
            FieldCodec<std::string>::read(member, out.path, ctx);
        } else if (name == "curve") {
            FieldCodec<AnimationCurve>::read(member, out.curve, ctx);
        } else if (name == "property") {
            std::string p;
            FieldCodec<std::string>::read(member, p, ctx);
            bool known = false;
            for (const auto& [text, property] : kProperties)
                if (p == text) { out.property = property; known = true; }
            if (!known)
                ctx.fail("unknown property '" + p +
                         "' (position.x, position.y, rotation, scale.x, scale.y, color.r, color.g, color.b, color.a)");
            hasProperty = true;
        } else {
            ctx.fail("unknown member '" + name + "' (a track has \"path\", \"property\" and \"curve\")");
        }
    }
    ctx.field = field;
    if (!hasProperty) ctx.fail("a track needs a \"property\"");
}

// Writes the path and curve even when they hold defaults, and the property under the name that
// read accepts.
Json FieldCodec<ClipTrack>::write(const ClipTrack& v) {
    Json j{{"path", v.path}, {"curve", FieldCodec<AnimationCurve>::write(v.curve)}};
    for (const auto& [text, property] : kProperties)
        if (property == v.property) j["property"] = text;
    return j;
}

void registerAnimatorTypes(ContentRegistry& registry) {
    registry.record<AnimationClip>("AnimationClip")
        .field("frameRate", &AnimationClip::frameRate)
        .field("loop", &AnimationClip::loop)
        .field("length", &AnimationClip::length)
        .field("spritePath", &AnimationClip::spritePath)
        .field("frames", &AnimationClip::frames)
        .field("tracks", &AnimationClip::tracks);
    // The controller has no separate state names: Animator::play looks for a clip whose own name
    // equals the state.
    registry.record<AnimatorController>("AnimatorController").field("clips", &AnimatorController::clips);
    registry.component<Animator>("Animator").field("controller", &Animator::controller_).field("speed", &Animator::speed_);
}

}  // namespace fg
