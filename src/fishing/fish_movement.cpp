#include "fishing/fish_movement.h"

#include "fishing/turn_toward.h"
#include "platform/world.h"

#include <cmath>

void FishMovement::onStart() {
    SpriteRenderer = gameObject().getComponentInChildren<fg::SpriteRenderer>();
    SetNewRandomDirection();
}

void FishMovement::SetNewRandomDirection() {
    const float angle = glm::radians(world().random().range(0.0f, 360.0f));
    moveDirection = {std::cos(angle), std::sin(angle)};
}

void FishMovement::onUpdate() {
    const float dt = world().time().deltaTime;
    directionIntervalTimer += dt;
    if (directionIntervalTimer >= directionIntervalTime) {
        SetNewRandomDirection();
        directionIntervalTimer = 0.0f;
    }

    fg::Physics2D& physics = fg::Physics2D::of(world());
    fg::Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::vec2 here(position);
    // Only until the hook is noticed: one overlap test per frame at most.
    if (!hookObject)
        if (fg::Collider2D* hook = physics.overlapCircle(here, hookAvoidanceDistance, hookLayer))
            hookObject = &hook->gameObject();

    const glm::vec2 heading =
        fishing::normalizedOrZero(fleeFromHook(here) + moveDirection + bounceOffObstacle(physics, here));
    const glm::vec2 moved = keepInSwimArea(here + heading * moveSpeed * dt);
    t.setPosition({moved.x, moved.y, position.z});
    // Flee or bounce cancelling the wander heading leaves the fish still, facing as it was.
    if (glm::dot(heading, heading) < 1e-10f) return;

    t.setRotation(fishing::rotateTowards(t.rotation(), fishing::facing(heading), rotationSpeed * dt));
    if (fg::SpriteRenderer* sprite = SpriteRenderer.get()) {
        const float angle = t.eulerZ();
        // Heading into the left half: keep the picture's back up.
        sprite->setFlipY(angle > 0.0f && angle < 180.0f);
    }
}

glm::vec2 FishMovement::fleeFromHook(glm::vec2 position) {
    const fg::GameObject* hook = hookObject.get();
    if (!hook) return glm::vec2(0.0f);
    const glm::vec2 away = position - glm::vec2(hook->transform().position());
    if (glm::length(away) >= hookAvoidanceDistance) return glm::vec2(0.0f);
    return fishing::normalizedOrZero(away);
}

glm::vec2 FishMovement::bounceOffObstacle(fg::Physics2D& physics, glm::vec2 position) const {
    const fg::RaycastHit2D hit = physics.raycast(position, moveDirection, obstacleAvoidanceDistance, obstacleLayer);
    if (!hit) return glm::vec2(0.0f);
    const glm::vec2 reflected = moveDirection - 2.0f * glm::dot(moveDirection, hit.normal) * hit.normal;
    return fishing::normalizedOrZero(reflected);
}

glm::vec2 FishMovement::keepInSwimArea(glm::vec2 position) {
    if (!(swimAreaMin.x < swimAreaMax.x && swimAreaMin.y < swimAreaMax.y)) return position;
    // Held at the edge, and the wander heading turned back in: no fish presses into a wall
    // (or jitters in a corner) until its next random heading.
    for (int axis = 0; axis < 2; ++axis) {
        if (position[axis] <= swimAreaMin[axis]) {
            position[axis] = swimAreaMin[axis];
            moveDirection[axis] = std::abs(moveDirection[axis]);
        } else if (position[axis] >= swimAreaMax[axis]) {
            position[axis] = swimAreaMax[axis];
            moveDirection[axis] = -std::abs(moveDirection[axis]);
        }
    }
    return position;
}
