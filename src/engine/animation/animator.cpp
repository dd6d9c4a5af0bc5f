/*
 * Plays a controller's clips on the object and its children by writing sprites, transforms and
 * colours. Starting a clip looks up the objects its tracks name once and keeps them as bindings;
 * each late update then moves time_ on and applyPose() writes the values for that time. The
 * bindings point into the current clip, so clip and bindings must change together.
 */
#include "platform/animator.h"
#include "platform/portable_math.h"

#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/world.h"

#include <glm/gtc/quaternion.hpp>

namespace fg {

// Everything tied to the old controller's clips is dropped, because the bindings hold pointers to
// their tracks. Nothing moves until a state is played again.
void Animator::setController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    clip_ = nullptr;
    state_.clear();
    bindings_.clear();
    frameTarget_ = nullptr;
}

void Animator::play(std::string_view state) {
    if (clip_ && state == state_) return;  // already playing: it goes on
    playFromStart(state);
}

void Animator::playFromStart(std::string_view state) {
    const AnimationClip* clip = controller_ ? controller_->clip(state) : nullptr;
    if (!clip) {
        // Playing the same missing state every frame logs one warning; a successful start clears
        // the memory. The clip that was running goes on.
        if (warnedState_ != state) {
            warnedState_ = state;
            world().log().warning("Animator on '" + gameObject().name() + "': no state named '" + std::string(state) +
                                  "' in " + (controller_ ? controller_->toString() : std::string("its missing controller")));
        }
        return;
    }
    warnedState_.clear();
    start(*clip, state);
}

void Animator::start(const AnimationClip& clip, std::string_view state) {
    time_ = 0.0f;
    // Restarting the current clip only rewinds it; the objects found at its first start are used
    // again without a new lookup.
    if (clip_ == &clip) {
        applyPose();
        return;
    }
    clip_ = &clip;
    state_ = state;
    Transform& self = transform();
    auto objectAt = [&self](const std::string& path) -> GameObject* {
        if (path.empty()) return &self.gameObject();
        Transform* t = self.find(path);
        return t ? &t->gameObject() : nullptr;
    };
    frameTarget_ = nullptr;
    if (!clip.frames.empty()) {
        GameObject* o = objectAt(clip.spritePath);
        frameTarget_ = o ? o->getComponent<SpriteRenderer>() : nullptr;
        if (!frameTarget_)
            world().log().warning("Animator on '" + gameObject().name() + "': clip '" + clip.name() +
                                  "' shows frames on '" + clip.spritePath + "', which has no SpriteRenderer");
    }
    bindings_.clear();
    for (const ClipTrack& track : clip.tracks) {
        GameObject* o = objectAt(track.path);
        // A path that finds nothing still gets a binding, with a null object that applyPose()
        // skips, so the clip's other tracks play on.
        bindings_.push_back({&track, o, o ? o->getComponent<SpriteRenderer>() : nullptr});
    }
    // Shows the first pose at once instead of leaving the old one until the next late update.
    applyPose();
}

void Animator::advance(float seconds) {
    if (!clip_) return;
    time_ += seconds * speed_;
    applyPose();
}

void Animator::onLateUpdate() { advance(world().time().deltaTime); }

void Animator::applyPose() {
    const AnimationClip& clip = *clip_;
    if (SpriteRenderer* r = frameTarget_.get()) {
        const int frame = clip.frameAt(time_);
        if (frame >= 0) r->setSprite(clip.frames[static_cast<std::size_t>(frame)]);
    }
    const float t = clip.clipTime(time_);
    for (const Binding& b : bindings_) {
        GameObject* o = b.object.get();
        if (!o) continue;
        const float value = b.track->curve.evaluate(t);
        Transform& tr = o->transform();
        // Read afresh for each binding, so an X track and a Y track on one object add up, and axes
        // without a track keep their values.
        glm::vec3 p = tr.localPosition();
        glm::vec3 s = tr.localScale();
        switch (b.track->property) {
            case ClipProperty::PositionX: p.x = value; tr.setLocalPosition(p); break;
            case ClipProperty::PositionY: p.y = value; tr.setLocalPosition(p); break;
            case ClipProperty::Rotation:
                // The curve holds degrees. This replaces the whole local rotation, not just the
                // part about Z.
                tr.setLocalRotation(fg::portable::rotationZ(glm::radians(value)));
                break;
            case ClipProperty::ScaleX: s.x = value; tr.setLocalScale(s); break;
            case ClipProperty::ScaleY: s.y = value; tr.setLocalScale(s); break;
            case ClipProperty::ColorR:
            case ClipProperty::ColorG:
            case ClipProperty::ColorB:
            case ClipProperty::ColorA:
                if (SpriteRenderer* r = b.renderer.get()) {
                    glm::vec4 c = r->color();
                    // Needs ColorR to ColorA to be consecutive in ClipProperty: ColorB minus
                    // ColorR is 2, the blue component.
                    c[static_cast<int>(b.track->property) - static_cast<int>(ClipProperty::ColorR)] = value;
                    r->setColor(c);
                }
                break;
        }
    }
}

}  // namespace fg
