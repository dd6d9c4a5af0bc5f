#include "fishing/hook_movement.h"

#include "fishing/turn_toward.h"
#include "platform/world.h"

#include <algorithm>
#include <cmath>

void HookMovement::onStart() {
    isRetracting = false;
    rigidBody = getComponent<fg::Rigidbody2D>();
    if (fg::Rigidbody2D* body = rigidBody.get()) body->setGravityScale(0.0f);
}

void HookMovement::onUpdate() {
    if (isRetracting) reelIn();
    else HandlePlayerMovement();
}

void HookMovement::HandlePlayerMovement() {
    descend();
    steer();
}

void HookMovement::RetractHook(fg::Transform* targetRetractionPoint) {
    retractionPoint = targetRetractionPoint ? &targetRetractionPoint->gameObject() : nullptr;
    isRetracting = true;
}

void HookMovement::setVelocity(glm::vec2 velocity) {
    moveDirection = velocity;
    if (fg::Rigidbody2D* body = rigidBody.get()) body->setVelocity(velocity);
}

float HookMovement::lowestY() const {
    return lineLength > 0.0f ? maxYPosition - lineLength : std::numeric_limits<float>::lowest();
}

void HookMovement::descend() {
    fg::Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::vec2 down = -glm::vec2(t.up());
    const fg::RaycastHit2D hit = fg::Physics2D::of(world()).raycast(glm::vec2(position), down, kLookAhead, obstacles);
    // Rocks near the surface never stop the hook; in deep water it waits until turned away.
    if (!hit || position.y > kDeepWaterY) {
        glm::vec2 velocity = down * moveSpeed;
        // At the end of its line the hook sinks no further; steered, it sweeps along that depth.
        const float lowest = lowestY();
        if (position.y <= lowest && velocity.y < 0.0f) velocity.y = 0.0f;
        setVelocity(velocity);
        // The side walls hold at every depth: a hook steered into one slides along it.
        t.setPosition({std::clamp(position.x, minXPosition, maxXPosition), std::clamp(position.y, lowest, maxYPosition),
                       position.z});
    } else {
        setVelocity(glm::vec2(0.0f));
    }
}

void HookMovement::steer() {
    const fg::Input& input = world().input();
    const bool left = input.held(fg::Key::A);
    const bool right = input.held(fg::Key::D);
    if (left == right) return;
    // Counter-clockwise for D: the downward path swings to the right.
    const float degrees = (right ? rotationSpeed : -rotationSpeed) * world().time().deltaTime;
    fg::Transform& t = transform();
    if (maxSteerAngle >= 180.0f) {
        t.setRotation(t.rotation() * fishing::rotationZ(degrees));
        return;
    }
    // The angle from straight down, -180..180; a turn may not carry it past the limit (a hook
    // already beyond it, as made, may still be turned back in).
    const float from = std::remainder(t.eulerZ(), 360.0f);
    const float to = std::clamp(from + degrees, std::min(from, -maxSteerAngle), std::max(from, maxSteerAngle));
    t.setRotation(fishing::rotationZ(to));
}

void HookMovement::reelIn() {
    fg::Transform& t = transform();
    const fg::GameObject* point = retractionPoint.get();
    const glm::vec3 toPoint = point ? point->transform().position() - t.position() : glm::vec3(0.0f);
    const glm::vec3 direction = fishing::normalizedOrZero(toPoint);
    setVelocity(glm::vec2(direction) * retractionSpeed);
    // Nose toward the boat, turning three times as fast as the player steers.
    t.setRotation(fishing::rotateTowards(t.rotation(), fishing::facing(moveDirection),
                                         3.0f * rotationSpeed * world().time().deltaTime));
}
