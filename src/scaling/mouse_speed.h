#pragma once
// How fast the pointer moves, in pixels per second of a 720-pixel-high screen (a larger
// or denser screen's pixels count for less). A peak is held for
// timeToReset seconds so that a quick flick still registers for a moment after it; a
// higher speed replaces it at once, and once the hold runs out the reading drops straight
// to the current speed. A sample in which the pointer jumps rather than moves (its first
// one, the frame it goes down or comes into the window) measures no speed, so a finger
// put down on the fish is not a swipe.
#include "platform/component.h"

#include <glm/vec3.hpp>

class MouseSpeed : public fg::Component {
public:
    glm::vec3 mouseDelta{0.0f};         // pointer movement of the last frame, pixels
    glm::vec3 lastMousePosition{0.0f};  // pointer position at the end of the last frame
    float mouseSpeed = 0.0f;            // the reported speed
    float maxSpeed = 0.0f;              // the peak being held
    float timeToReset = 0.2f;           // seconds a peak is held (editor-set)
    float dropTimer = 0.2f;             // seconds left before the held peak is dropped

    float GetMouseSpeed() const { return mouseSpeed; }
    bool IsMovingLeftToRight() const { return mouseDelta.x >= 0.0f; }

    void onStart() override;
    void onUpdate() override;

private:
    bool sampled = false;  // a first sample has been taken
};
