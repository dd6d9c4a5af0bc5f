/*
 * Signs virtual cameras in and out of the camera system, and keeps a shot's position within the
 * confiner's bounds.
 */
#include "platform/camera_system.h"

#include <algorithm>

namespace fg {

Transform* VirtualCamera::follow() const {
    GameObject* o = follow_.get();
    return o ? &o->transform() : nullptr;
}

void VirtualCamera::setFollow(Transform* target) { follow_ = target ? &target->gameObject() : nullptr; }

void VirtualCamera::onActivate() {
    if (CameraSystem* system = world().system<CameraSystem>()) {
        // Each activation draws a new number, so a camera switched off and on again wins ties of
        // priority.
        activation_ = ++system->activations_;
        system->cameras_.emplace_back(this);
    }
}

void VirtualCamera::onDeactivate() {
    live_ = false;
    if (CameraSystem* system = world().system<CameraSystem>())
        std::erase_if(system->cameras_, [this](const Ref<VirtualCamera>& c) { return c.get() == this || !c; });
}

void CameraConfiner2D::setBoundingShape(Collider2D* collider) {
    boundingShape_ = collider;
    // A collider and a provider exclude each other: setting one clears the other.
    provider_ = nullptr;
}

void CameraConfiner2D::setBounds(WorldRect bounds) {
    // A fixed rectangle is wrapped as a provider, so bounds() has just two sources to deal with.
    setBoundsProvider([bounds]() -> std::optional<WorldRect> { return bounds; });
}

void CameraConfiner2D::setBoundsProvider(BoundsProvider provider) {
    boundingShape_ = nullptr;
    provider_ = std::move(provider);
}

void CameraConfiner2D::clearBounds() {
    boundingShape_ = nullptr;
    provider_ = nullptr;
}

std::optional<WorldRect> CameraConfiner2D::bounds() const {
    if (const Collider2D* shape = boundingShape_.get()) {
        // A switched-off collider lifts the confinement altogether.
        if (!shape->isActiveAndEnabled()) return std::nullopt;
        const Bounds2D b = shape->bounds();
        return WorldRect{b.min(), b.max()};
    }
    return provider_ ? provider_() : std::nullopt;
}

glm::vec2 CameraConfiner2D::confine(glm::vec2 position, float orthographicSize, float aspect) const {
    const std::optional<WorldRect> b = bounds();
    if (!b) return position;
    const glm::vec2 half(orthographicSize * aspect, orthographicSize);
    for (int axis = 0; axis < 2; ++axis) {
        // The limits move in by half the view, so its edges stay within the bounds. For x from 0
        // to 10, size 2 and aspect 1.5, half is 3 and x stays within 3 to 7. Bounds 4 wide give 3
        // and 1, which is too narrow for the view and no valid range for std::clamp, so the centre
        // 2 is used.
        const float lo = b->min[axis] + half[axis];
        const float hi = b->max[axis] - half[axis];
        position[axis] = lo > hi ? b->center()[axis] : std::clamp(position[axis], lo, hi);
    }
    return position;
}

}  // namespace fg
