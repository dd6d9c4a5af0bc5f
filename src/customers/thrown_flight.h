#pragma once
// One object thrown along a quadratic Bezier arc whose control point lies 2 units above
// the middle of the throw, so the object peaks 1 unit above a level throw. The meat
// chunk and money bag managers each fly one object at a time with it. A flight may aim
// at a moving object (a customer still rowing in): the arc's end follows it. Like the
// customers, the flown object is drawn only while the boat scene is shown.
#include "platform/game_object.h"
#include "platform/object.h"
#include "platform/render.h"

#include <glm/vec3.hpp>

#include <vector>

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
    // Shows or hides the flown object's pictures (those it had when thrown).
    void setShown(bool shown);
    bool shownNow() const { return shown; }

    fg::Ref<fg::GameObject> current;
    glm::vec3 controlPoint{0.0f};
    float moveDuration = 1.0f;  // seconds
    double elapsedTime = 0.0;  // seconds since the throw
    bool moving = false;
    glm::vec3 startPos{0.0f};
    glm::vec3 targetPos{0.0f};
    // When set, the arc's end follows this object until the landing (and stays where it
    // was last if the object goes away first).
    fg::Ref<fg::GameObject> target;

private:
    void aimAt(glm::vec3 endPosition);
    std::vector<fg::Ref<fg::SpriteRenderer>> sprites;
    bool shown = true;
};
