// Colliders describe their outline; the physics system turns it into fixtures while
// the collider is in the world.
#include "platform/physics.h"

#include <algorithm>
#include <stdexcept>

namespace fg {

Physics2D& Physics2D::of(const World& world) {
    if (Physics2D* physics = world.system<Physics2D>()) return *physics;
    throw std::logic_error("this world has no 2-D physics system (the app's wiring adds one with addBox2DPhysics)");
}

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

Collider2D::~Collider2D() {
    // Destruction passes through onDeactivate; this covers a world torn down without
    // its deactivations. Half destroyed, the collider can no longer be anyone's "other".
    if (physics_) physics_->removeCollider(*this, false);
}

void Collider2D::onActivate() {
    if (physics_) return;
    if (Physics2D* physics = world().system<Physics2D>()) {
        physics_ = physics;
        physics->addCollider(*this);
    }
}

void Collider2D::onDeactivate() {
    if (!physics_) return;
    // Cleared first: leave notifications run inside the removal and may switch this
    // component back on.
    Physics2D* physics = physics_;
    physics_ = nullptr;
    physics->removeCollider(*this, true);
}

void Collider2D::shapeChanged() {
    if (physics_) physics_->colliderChanged(*this);
}

void Collider2D::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider2D::setFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    shapeChanged();
}

void Collider2D::setOffset(glm::vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

Bounds2D Collider2D::bounds() const {
    if (physics_) return physics_->bounds(*this);
    return {glm::vec2(transform().position()), glm::vec2(0.0f)};
}

glm::vec2 Collider2D::closestPoint(glm::vec2 point) const {
    return physics_ ? physics_->closestPoint(*this, point) : point;
}

bool Collider2D::overlapPoint(glm::vec2 point) const { return physics_ && physics_->colliderContains(*this, point); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return physics_ ? physics_->attachedRigidbody(*this) : nullptr; }

void BoxCollider2D::setSize(glm::vec2 size) {
    size_ = size;
    shapeChanged();
}

ColliderOutline BoxCollider2D::outline() const {
    const glm::vec2 h = size_ * 0.5f;
    const glm::vec2 c = offset();
    return {.points = {c + glm::vec2(-h.x, -h.y), c + glm::vec2(h.x, -h.y), c + glm::vec2(h.x, h.y),
                       c + glm::vec2(-h.x, h.y)}};
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

ColliderOutline CircleCollider2D::outline() const {
    ColliderOutline o;
    o.isCircle = true;
    o.center = offset();
    o.radius = radius_;
    return o;
}

void PolygonCollider2D::setPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

ColliderOutline PolygonCollider2D::outline() const {
    ColliderOutline o;
    o.points.reserve(points_.size());
    for (glm::vec2 p : points_) o.points.push_back(p + offset());
    return o;
}

}  // namespace fg
