#include "customers/thrown_flight.h"

#include <algorithm>

void ThrownFlight::start(fg::GameObject* object, glm::vec3 startPosition, glm::vec3 endPosition) {
    current = object;
    target = nullptr;
    startPos = startPosition;
    elapsedTime = 0.0f;
    aimAt(endPosition);
    moving = true;
    sprites.clear();
    shown = true;
    if (object)
        for (fg::SpriteRenderer* sprite : object->getComponentsInChildren<fg::SpriteRenderer>()) sprites.emplace_back(sprite);
}

void ThrownFlight::aimAt(glm::vec3 endPosition) {
    targetPos = endPosition;
    controlPoint = (startPos + endPosition) * 0.5f + glm::vec3(0.0f, kArcHeight, 0.0f);
}

void ThrownFlight::setShown(bool show) {
    if (show == shown) return;
    shown = show;
    for (const fg::Ref<fg::SpriteRenderer>& sprite : sprites)
        if (fg::SpriteRenderer* s = sprite.get()) s->setEnabled(show);
}

glm::vec3 ThrownFlight::pointAt(float t) const {
    const float u = 1.0f - t;
    return u * u * startPos + 2.0f * u * t * controlPoint + t * t * targetPos;
}

bool ThrownFlight::step(float dt) {
    fg::GameObject* object = current.get();
    if (!moving || !object) return false;
    if (const fg::GameObject* aim = target.get()) aimAt(aim->transform().position());
    elapsedTime += dt;
    // Sixty frames of 1/60 s add up to a hair under a second in floating point; within
    // a microsecond of the flight time counts as there, so the landing frame does not
    // depend on rounding. A zero or negative duration lands at once.
    const bool landed = elapsedTime >= static_cast<double>(moveDuration) - kTimeTolerance;
    const float t = landed ? 1.0f : std::clamp(static_cast<float>(elapsedTime / moveDuration), 0.0f, 1.0f);
    object->transform().setPosition(pointAt(t));
    if (!landed) return false;
    moving = false;
    object->transform().setPosition(targetPos);
    return true;
}
