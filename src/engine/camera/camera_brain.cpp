/*
 * Moves a camera to the shot of the live virtual camera, or to a mix on the way there. In each
 * update, shotOf works out where the virtual camera stands, then a change of camera or target may
 * start a blend, and the result goes to the transform and lens. output_ keeps what was last shown,
 * so a blend that interrupts another starts from the mixed picture and does not jump.
 */
#include "platform/camera_system.h"
#include "platform/render.h"

#include <cmath>

namespace fg {

namespace {

// Frame times are floats; the last frame of a blend may land a rounding error short.
constexpr float kSlack = 1e-5f;

}  // namespace

void CameraBrain::onActivate() {
    if (CameraSystem* system = world().system<CameraSystem>()) system->brains_.emplace_back(this);
}

void CameraBrain::onDeactivate() {
    // Entries whose brain no longer exists are swept out along the way.
    if (CameraSystem* system = world().system<CameraSystem>())
        std::erase_if(system->brains_, [this](const Ref<CameraBrain>& b) { return b.get() == this || !b; });
}

CameraShot CameraBrain::shotOf(VirtualCamera& vcam, float aspect, bool snap, float dt) const {
    Transform& body = vcam.transform();
    const glm::vec3 at = body.position();
    glm::vec2 position(at);
    if (Transform* target = vcam.follow()) {
        const glm::vec2 goal = glm::vec2(target->position()) + vcam.followOffset_;
        // The exponential makes the pace independent of the frame rate: two half steps towards a
        // still target leave the same remainder as one whole step. With damping 0.5 and dt 0.5 the
        // move covers about 63 percent of the way.
        if (snap || vcam.damping_ <= 0.0f) position = goal;
        else position += (goal - position) * (1.0f - std::exp(-dt / vcam.damping_));
    }
    // Confined after damping, so the stored position, where the next frame's damping starts,
    // already lies within the bounds.
    if (const CameraConfiner2D* confiner = vcam.gameObject().getComponent<CameraConfiner2D>();
        confiner && confiner->isActiveAndEnabled())
        position = confiner->confine(position, vcam.orthographicSize_, aspect);
    // The virtual camera's object carries its shot, so damping goes on from there.
    body.setPosition({position, at.z});
    return {position, vcam.orthographicSize_};
}

void CameraBrain::update(VirtualCamera* live, float dt) {
    Camera* camera = gameObject().getComponent<Camera>();
    const float aspect = camera ? camera->aspect() : Viewport::kAspect;
    VirtualCamera* previous = live_.get();
    if (previous && previous != live) previous->live_ = false;
    if (!live) {
        // With live_ cleared, previous is null next time, so the next shot appears without a
        // blend.
        live_ = nullptr;
        liveFollow_ = nullptr;
        blending_ = false;
        return;
    }
    // A new follow target on the same camera counts as a switch too: the shot snaps to the target
    // and the blend covers the jump.
    const bool switched = live != previous || !(live->follow_ == liveFollow_);
    live->live_ = true;
    live_ = live;
    liveFollow_ = live->follow_;

    const CameraShot shot = shotOf(*live, aspect, switched, dt);
    if (switched) {
        // The first shot after none, and a cut, show at once.
        blending_ = previous && hasOutput_ && blendStyle_ != CameraBlendStyle::Cut && blendTime_ > 0.0f;
        blendFrom_ = output_;
        // Style and duration are copied, so changing the defaults does not disturb a blend already
        // running.
        runningStyle_ = blendStyle_;
        blendDuration_ = blendTime_;
        blendElapsed_ = 0.0f;
    } else if (blending_) {
        blendElapsed_ += dt;
        if (blendElapsed_ >= blendDuration_ - kSlack) blending_ = false;
    }

    CameraShot out = shot;
    if (blending_) {
        // The division is sound because a blend starts only with a blend time above zero. In the
        // frame of the switch the elapsed time is 0.
        const float w = cameraBlendWeight(runningStyle_, blendElapsed_ / blendDuration_, &customCurve_);
        out.position = blendFrom_.position + (shot.position - blendFrom_.position) * w;
        out.orthographicSize = blendFrom_.orthographicSize + (shot.orthographicSize - blendFrom_.orthographicSize) * w;
    }
    output_ = out;
    hasOutput_ = true;

    const glm::vec3 at = transform().position();
    transform().setPosition({out.position, at.z});
    if (camera) camera->setOrthographicSize(out.orthographicSize);
}

}  // namespace fg
