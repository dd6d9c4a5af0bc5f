/*
 * Drives a character by rewriting its Rigidbody2D's velocity on each physics step. Held keys set
 * the horizontal speed, then a jump may replace the vertical one, both are clamped, and gravity
 * comes last. The steps pass their results on only through the body's velocity, so their order
 * matters. Jump state lives in hasJumped and coyoteTimer, which touching the ground resets.
 */
#include "platformer/two_d_platformer_movement.h"

#include "platformer/platformer_pose.h"

#include "platform/content.h"
#include "platform/input.h"
#include "platform/world.h"

#include <algorithm>
#include <cmath>

void TwoD_PlatformerMovement::onCreate() {
    entityRigidbody = getComponent<fg::Rigidbody2D>();
    if (!entityRigidbody)
        world().log().error("TwoD_PlatformerMovement on '" + gameObject().name() +
                            "' needs a Rigidbody2D on the same object; it will not move");
    currentSpeed = speed;
    setupRigidbody();
    setupMovement();
}

void TwoD_PlatformerMovement::setupRigidbody() {
    // The ground check uses an unrotated box and offset, which would no longer match a body that
    // tipped over.
    if (fg::Rigidbody2D* rb = entityRigidbody.get()) rb->setFreezeRotation(true);
}

float TwoD_PlatformerMovement::stepTime() const { return world().time().deltaTime; }

glm::vec2 TwoD_PlatformerMovement::velocity() const {
    const fg::Rigidbody2D* rb = entityRigidbody.get();
    return rb ? rb->velocity() : glm::vec2(0.0f);
}

void TwoD_PlatformerMovement::setVelocity(glm::vec2 v) {
    if (fg::Rigidbody2D* rb = entityRigidbody.get()) rb->setVelocity(v);
}

void TwoD_PlatformerMovement::setX_Velocity(float x) { setVelocity({x, velocity().y}); }

void TwoD_PlatformerMovement::setY_Velocity(float y) { setVelocity({velocity().x, y}); }

void TwoD_PlatformerMovement::onPhysicsStep() {
    if (!entityRigidbody) return;
    HandleMovement();
    handleJumping();
    CapVelocity();
    // Runs after the cap, so a fall can exceed maxYVelocity by one step of gravity.
    HandleGravity();
}

bool TwoD_PlatformerMovement::isGrounded() const {
    const glm::vec2 at = glm::vec2(transform().position()) + groundCheckPosition;
    return fg::Physics2D::of(world()).overlapBox(at, groundCheckSize, 0.0f, groundLayer) != nullptr;
}

int TwoD_PlatformerMovement::getMoveInputDirection() const {
    const fg::Input& input = world().input();
    const bool left = input.keyboardHeld(fg::Key::A);
    const bool right = input.keyboardHeld(fg::Key::D);
    if (left && right) return 0;
    return left ? -1 : right ? 1 : 0;
}

void TwoD_PlatformerMovement::velocityJump() { setY_Velocity(jumpForce); }

void TwoD_PlatformerMovement::HandleMovement() {
    const float target = static_cast<float>(getMoveInputDirection()) * speed;
    const float rate = std::abs(target) > 0.01f ? accelerationSpeed : decelerationSpeed;
    float vx = velocity().x;
    const float gap = std::abs(target - vx);
    // The step is a share of the remaining gap, so speed eases towards the target: from 0 to 8 at
    // rate 10 and 0.02 s, the first step adds 1.6, the next 1.28. Once rate times step time
    // reaches 1, it lands on the target instead of overshooting.
    const float step = gap * rate * stepTime();
    vx = gap <= step ? target : vx + std::copysign(step, target - vx);
    setX_Velocity(vx);
}

void TwoD_PlatformerMovement::handleJumping() {
    if (isGrounded()) {
        hasJumped = false;
        coyoteTimer = coyoteTime;
    } else {
        coyoteTimer -= stepTime();
    }
    const fg::Input& input = world().input();
    const bool jumpHeld = input.keyboardHeld(fg::Key::Space) || input.keyboardHeld(fg::Key::W);
    // The timer allows a jump shortly after leaving a ledge: 0.05 s with 0.02 s steps leaves 0.03,
    // then 0.01, so two airborne steps still accept one. A coyoteTime of 0 prevents jumps even on
    // the ground.
    if (jumpHeld && coyoteTimer > 0.0f && !hasJumped) {
        velocityJump();
        hasJumped = true;
        coyoteTimer = 0.0f;
    }
}

void TwoD_PlatformerMovement::CapVelocity() {
    const glm::vec2 v = velocity();
    setVelocity(std::clamp(v.x, -maxXVelocity, maxXVelocity), std::clamp(v.y, -maxYVelocity, maxYVelocity));
}

void TwoD_PlatformerMovement::HandleGravity() {
    const float vy = velocity().y;
    // The vy test spares a jump begun in this step, when the box still touches ground; otherwise
    // groundingForce, used as a velocity, would overwrite it.
    if (isGrounded() && vy <= 0.0f) setY_Velocity(groundingForce);
    else setY_Velocity(vy - Gravity * stepTime());
}

void registerPlatformerTypes(fg::ContentRegistry& registry) {
    using M = TwoD_PlatformerMovement;
    registry.component<M>("TwoD_PlatformerMovement")
        .field("speed", &M::speed)
        .field("maxXVelocity", &M::maxXVelocity)
        .field("maxYVelocity", &M::maxYVelocity)
        .field("accelerationSpeed", &M::accelerationSpeed)
        .field("decelerationSpeed", &M::decelerationSpeed)
        .field("jumpForce", &M::jumpForce)
        .field("jumpCooldown", &M::jumpCooldown)
        .field("coyoteTime", &M::coyoteTime)
        .field("shortHopPressThrehold", &M::shortHopPressThrehold)
        .field("groundingForce", &M::groundingForce)
        .field("Gravity", &M::Gravity)
        .field("groundCheckPosition", &M::groundCheckPosition)
        .field("groundCheckSize", &M::groundCheckSize)
        .field("groundLayer", &M::groundLayer);
    registerPlatformerPose(registry);
}
