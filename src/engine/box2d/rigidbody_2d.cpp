// A Rigidbody2D keeps its settings itself and hands them to the physics system while
// it is in the world; the motion lives in the system's body.
#include "platform/physics.h"

#include <algorithm>

namespace fg {

// After onDeactivate physics_ is null, so the body is not removed a second time here.
Rigidbody2D::~Rigidbody2D() {
    // Destruction passes through onDeactivate; this covers a body never handed to a world.
    if (physics_) physics_->removeBody(*this);
}

void Rigidbody2D::onActivate() {
    // physics_ doubles as the mark of being registered, so a repeated activation does not add the
    // body twice. In a world without a Physics2D it stays null and the component works from its
    // own members and the transform.
    if (physics_) return;
    if (Physics2D* physics = world().system<Physics2D>()) {
        // Set before addBody, so that a call back into this component from there already finds it
        // registered.
        physics_ = physics;
        physics->addBody(*this);
    }
}

void Rigidbody2D::onDeactivate() {
    if (!physics_) return;
    // Cleared first: leave notifications run inside the removal and may switch this
    // component back on.
    Physics2D* physics = physics_;
    physics_ = nullptr;
    physics->removeBody(*this);
}

// The setters store the value first and then call this, since the system is handed the component
// and not the value. While unregistered, the value just stays in the member.
void Rigidbody2D::changed() {
    if (physics_) physics_->bodySettingsChanged(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    changed();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    changed();
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    changed();
}

void Rigidbody2D::setSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    changed();
}

// The floor keeps the mass above zero: setMass(0) stores 0.0001.
void Rigidbody2D::setMass(float kilograms) {
    mass_ = std::max(kilograms, 1e-4f);
    changed();
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    changed();
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    changed();
}

// velocity_ is the answer only while unregistered; in the world the body's own motion is read.
glm::vec2 Rigidbody2D::velocity() const { return physics_ ? physics_->motion(*this).velocity : velocity_; }

void Rigidbody2D::setVelocity(glm::vec2 velocity) {
    velocity_ = velocity;
    // The MotionPart names the one member of the struct that is filled in here; the others hold
    // their defaults.
    if (physics_) physics_->setMotion(*this, Physics2D::MotionPart::Velocity, {.velocity = velocity});
}

float Rigidbody2D::angularVelocity() const {
    return physics_ ? physics_->motion(*this).angularVelocity : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (physics_)
        physics_->setMotion(*this, Physics2D::MotionPart::AngularVelocity, {.angularVelocity = degreesPerSecond});
}

glm::vec2 Rigidbody2D::position() const {
    return physics_ ? physics_->motion(*this).position : glm::vec2(transform().position());
}

void Rigidbody2D::setPosition(glm::vec2 position) {
    if (physics_) {
        physics_->setMotion(*this, Physics2D::MotionPart::Position, {.position = position});
    } else {
        // The physics is flat, so the object's own z is read back and kept.
        const glm::vec3 p = transform().position();
        transform().setPosition({position, p.z});
    }
}

float Rigidbody2D::rotation() const { return physics_ ? physics_->motion(*this).rotation : transform().eulerZ(); }

void Rigidbody2D::setRotation(float degrees) {
    if (physics_) physics_->setMotion(*this, Physics2D::MotionPart::Rotation, {.rotation = degrees});
    else transform().setEulerZ(degrees);
}

// Without a physics system the force is dropped, not kept for later.
void Rigidbody2D::addForce(glm::vec2 force, ForceMode2D mode) {
    if (physics_) physics_->addForce(*this, force, mode);
}

}  // namespace fg
