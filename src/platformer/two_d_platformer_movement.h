#pragma once
// A side-view walking and jumping controller for a character with a 2-D rigid body: the
// horizontal speed eases toward the input speed (A, D), Space or W jumps while grounded or
// within a grace period after leaving the ground, its own gravity pulls in the air, and
// both speed components are capped. It reads the keyboard directly, not the touch
// controls. Its engine steps are virtual so a derived controller can replace them.
//
// The body's own gravity scale is content: set it to 0, since this controller applies
// its own gravity.
#include "platform/component.h"
#include "platform/physics.h"

#include <glm/glm.hpp>

namespace fg {
class ContentRegistry;
}

class TwoD_PlatformerMovement : public fg::Component {
public:
    // Takes the body on the same object, copies the speed and freezes the body's rotation.
    void onCreate() override;
    // Movement, jumping, the caps and gravity, in that order.
    void onPhysicsStep() override;

    void setVelocity(glm::vec2 velocity);
    void setVelocity(float xVelocity, float yVelocity) { setVelocity({xVelocity, yVelocity}); }
    void setX_Velocity(float x);
    void setY_Velocity(float y);
    // True when a collider on groundLayer overlaps the ground-test box (unrotated, centred
    // at the character's position + groundCheckPosition).
    bool isGrounded() const;
    // -1 (A), 1 (D), 0 for neither or both.
    int getMoveInputDirection() const;
    void velocityJump();

    fg::Rigidbody2D* body() const { return entityRigidbody.get(); }
    float coyoteTimeLeft() const { return coyoteTimer; }
    bool jumped() const { return hasJumped; }

protected:
    void setupRigidbody();
    void setupMovement() { hasJumped = false; }
    virtual void HandleMovement();
    virtual void handleJumping();
    virtual void CapVelocity();
    virtual void HandleGravity();

    float currentSpeed = 10.0f;  // a copy of speed; nothing else reads it

private:
    friend void registerPlatformerTypes(fg::ContentRegistry& registry);

    glm::vec2 velocity() const;
    float stepTime() const;

    float speed = 10.0f;             // units per second at full input
    float maxXVelocity = 20.0f;      // cap on |vx|
    float maxYVelocity = 20.0f;      // cap on |vy|
    float accelerationSpeed = 7.0f;  // easing rate per second with input
    float decelerationSpeed = 7.0f;  // easing rate per second without
    float jumpForce = 15.0f;         // vertical speed of a jump
    float jumpCooldown = 0.07f;      // carried; nothing reads it
    float coyoteTime = 0.2f;         // seconds after leaving the ground a jump is still allowed
    float shortHopPressThrehold = 0.2f;  // carried; nothing reads it
    float coyoteTimer = 0.0f;
    bool hasJumped = false;
    float groundingForce = -1.5f;    // vertical speed held while standing
    float Gravity = 50.0f;           // downward acceleration in the air, units/s²
    glm::vec2 groundCheckPosition{0.0f};
    glm::vec2 groundCheckSize{0.0f};
    fg::LayerMask groundLayer;
    fg::Ref<fg::Rigidbody2D> entityRigidbody;
};

void registerPlatformerTypes(fg::ContentRegistry& registry);
