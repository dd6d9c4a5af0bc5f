#pragma once
// One object thrown along a quadratic Bezier arc whose control point lies 2 units above
// the middle of the throw, so the object peaks 1 unit above a level throw. The meat
// chunk and money bag managers each fly one object at a time with it.
#include "platform/game_object.h"
#include "platform/object.h"

#include <glm/vec3.hpp>

class ThrownFlight {
public:
    static constexpr float kArcHeight = 2.0f;  // control point above the midpoint
    static constexpr double kTimeTolerance = 1e-6;  // seconds

    // Starts a new flight of `object` (it becomes the flown one; an earlier object still
    // in the air is left where it is).
    void start(fg::GameObject* object, glm::vec3 startPosition, glm::vec3 endPosition);
    // Moves the object by `dt` seconds along the arc; true in the frame it lands (placed
    // exactly on the target). Nothing happens when the object has been destroyed.
    bool step(float dt);
    // Flying, and the object still exists.
    bool inFlight() const { return moving && current; }

    // The point at share t (0..1) of the flight.
    glm::vec3 pointAt(float t) const;

    fg::Ref<fg::GameObject> current;
    glm::vec3 controlPoint{0.0f};
    float moveDuration = 1.0f;  // seconds
    double elapsedTime = 0.0;  // seconds since the throw
    bool moving = false;
    glm::vec3 startPos{0.0f};
    glm::vec3 targetPos{0.0f};
};
