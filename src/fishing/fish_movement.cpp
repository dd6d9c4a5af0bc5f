#include "fishing/fish_movement.h"
#include "platform/portable_math.h"

#include "fishing/turn_toward.h"
#include "platform/world.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

void FishMovement::onCreate() { transform().setRotation(fishing::rotationZ(-90.0f)); }

void FishMovement::onStart() {
    SpriteRenderer = gameObject().getComponentInChildren<fg::SpriteRenderer>();
    SetNewRandomDirection();
}

void FishMovement::SetNewRandomDirection() {
    const float angle = glm::radians(world().random().range(0.0f, 360.0f));
    moveDirection = {fg::portable::cos(angle), fg::portable::sin(angle)};
}

void FishMovement::onUpdate() {
    fg::World& w = world();
    const float dt = w.time().deltaTime;
    directionIntervalTimer += dt;
    if (directionIntervalTimer >= directionIntervalTime) {
        SetNewRandomDirection();
        directionIntervalTimer = 0.0f;
    }

    // Looked up once: the world keeps its systems for as long as it has objects.
    if (!physicsSystem) physicsSystem = &fg::Physics2D::of(w);
    fg::Physics2D& physics = *physicsSystem;
    fg::Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::vec2 here(position);
    // Only until the hook is noticed: one overlap test per frame at most.
    if (!hookObject)
        if (fg::Collider2D* hook = physics.overlapCircle(here, hookAvoidanceDistance, hookLayer))
            hookObject = &hook->gameObject();

    const glm::vec2 flee = fleeFromHook(here);
    const bool fleeing = glm::dot(flee, flee) > 0.0f;
    // The hook coming within range startles the fish into a dart.
    if (fleeing && !wasFleeing) dartTimer = dartSeconds;
    wasFleeing = fleeing;
    glm::vec2 heading = fishing::normalizedOrZero(flee + moveDirection + bounceOffObstacle(physics, here));
    const bool dart = dartTimer > 0.0f;
    if (dart) {
        dartTimer -= dt;
        if (glm::dot(dartDirection, dartDirection) > 0.0f) heading = dartDirection;
    } else {
        dartDirection = glm::vec2(0.0f);
    }
    aimAlong(heading);
    heading = aim.limited;
    const float speedRatio = dart ? dartSpeedFactor : 1.0f;
    const glm::vec2 moved = keepInSwimArea(here + heading * moveSpeed * speedRatio * dt);
    t.setPosition({moved.x, moved.y, position.z});
    // Flee or bounce cancelling the wander heading leaves the fish still, facing as it was.
    if (glm::dot(heading, heading) < 1e-10f) return;
    face(heading, dt, speedRatio);
}

void FishMovement::jerkAway(glm::vec2 from) {
    glm::vec2 away = fishing::normalizedOrZero(glm::vec2(transform().position()) - from);
    if (glm::dot(away, away) == 0.0f) away = {headingLeft ? -1.0f : 1.0f, 0.0f};
    dartDirection = away;
    dartTimer = dartSeconds;
}

glm::vec2 FishMovement::limitPitch(glm::vec2 heading) {
    if (maxPitch >= 90.0f || glm::dot(heading, heading) == 0.0f) return heading;
    const float side = heading.x < 0.0f || (heading.x == 0.0f && headingLeft) ? -1.0f : 1.0f;
    const float elevation = fg::portable::atan2(heading.y, std::abs(heading.x));
    const float limit = glm::radians(maxPitch);
    if (std::abs(elevation) <= limit) return heading;
    const float clamped = std::clamp(elevation, -limit, limit);
    return {side * fg::portable::cos(clamped), fg::portable::sin(clamped)};
}

void FishMovement::aimAlong(glm::vec2 heading) {
    // limitPitch reads headingLeft only for a vertical heading, but the key is kept simple.
    if (heading == aim.heading && headingLeft == aim.left) return;
    aim.heading = heading;
    aim.left = headingLeft;
    aim.limited = limitPitch(heading);
    aim.pitch = glm::degrees(fg::portable::atan2(aim.limited.y, std::abs(aim.limited.x)));
}

void FishMovement::face(glm::vec2 heading, float dt, float speedRatio) {
    fg::SpriteRenderer* sprite = SpriteRenderer.get();
    if (heading.x < -0.05f) headingLeft = true;
    else if (heading.x > 0.05f) headingLeft = false;
    else if (sprite) headingLeft = sprite->flipY();  // nearly vertical: the side the picture already faces
    const float target = aim.pitch;  // made for this heading by aimAlong
    const float step = rotationSpeed * dt;
    pitch = std::abs(target - pitch) <= step ? target : pitch + (target > pitch ? step : -step);
    swayPhase = std::fmod(swayPhase + glm::two_pi<float>() * tailBeatsPerSecond * speedRatio * dt, glm::two_pi<float>());
    const float sway = swayDegrees * fg::portable::sin(swayPhase);
    // Heading left the picture turns the other way round and is mirrored: its back stays up.
    const float along = headingLeft ? 180.0f - pitch : pitch;
    transform().setRotation(fishing::rotationZ(along - 90.0f + sway));
    if (sprite) sprite->setFlipY(headingLeft);
}

glm::vec2 FishMovement::fleeFromHook(glm::vec2 position) {
    const fg::GameObject* hook = hookObject.get();
    if (!hook) return glm::vec2(0.0f);
    const glm::vec2 away = position - glm::vec2(hook->transform().position());
    if (glm::length(away) >= hookAvoidanceDistance) return glm::vec2(0.0f);
    return fishing::normalizedOrZero(away);
}

glm::vec2 FishMovement::bounceOffObstacle(fg::Physics2D& physics, glm::vec2 position) {
    if (clearAhead(physics, position)) return glm::vec2(0.0f);
    const fg::RaycastHit2D hit = physics.raycast(position, moveDirection, obstacleAvoidanceDistance, obstacleLayer);
    if (!hit) return glm::vec2(0.0f);
    const glm::vec2 reflected = moveDirection - 2.0f * glm::dot(moveDirection, hit.normal) * hit.normal;
    return fishing::normalizedOrZero(reflected);
}

bool FishMovement::clearAhead(fg::Physics2D& physics, glm::vec2 position) {
    constexpr float kSlack = 0.5f;   // units swum before looking again
    constexpr float kHair = 1e-3f;   // to spare for rounding
    const float ray = obstacleAvoidanceDistance;
    if (!(ray > 0.0f) || !std::isfinite(ray)) return false;
    const std::uint64_t changes = physics.queryChanges(obstacleLayer);
    const float swum = glm::distance(position, clearance.from);
    if (!(swum < kSlack) || changes != clearance.changes || !(obstacleLayer == clearance.layers) ||
        ray != clearance.ray || moveDirection != clearance.direction) {
        // The rays from anywhere within kSlack of here along this heading all lie in the
        // band a circle of that radius sweeps: nothing in it, nothing for them to meet.
        const float radius = kSlack + kHair;
        const bool clear = !physics.overlapCircle(position, radius, obstacleLayer) &&
                           !physics.circleCast(position, radius, moveDirection, ray, obstacleLayer);
        clearance = {position, moveDirection, changes, obstacleLayer, ray, clear};
    }
    return clearance.clear;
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
