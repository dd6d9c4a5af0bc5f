#include "scaling/mouse_speed.h"

#include "platform/input.h"
#include "platform/render.h"
#include "platform/world.h"

#include <glm/geometric.hpp>

namespace {
glm::vec3 pointerOf(fg::World& world) { return glm::vec3(world.input().pointer(), 0.0f); }

// Speeds count pixels of the 720-pixel-high screen the knives were tuned on: the same stroke
// reads the same on a large monitor as on a phone with three device pixels to a point.
float referencePixelsPerScreenPixel(const fg::World& world) {
    const float height = fg::viewportOf(world).area.size().y;
    return height > 0.0f ? fg::Viewport::kHeadlessScreen.y / height : 1.0f;
}
}  // namespace

// Without this, the first frame would measure a jump from the origin.
void MouseSpeed::onStart() { lastMousePosition = pointerOf(world()); }

void MouseSpeed::onUpdate() {
    const float dt = world().time().deltaTime;
    const fg::Input& input = world().input();
    const glm::vec3 pointer = pointerOf(world());
    mouseDelta = pointer - lastMousePosition;
    // A paused frame (no game time) measures no speed rather than an infinite one; nor
    // does a jump: the first sample, a touch or click put down, the pointer coming in.
    const bool jumped = !sampled || input.pointerPressed() || input.pointerEntered();
    sampled = true;
    const float speed =
        dt > 0.0f && !jumped ? glm::length(mouseDelta) / dt * referencePixelsPerScreenPixel(world()) : 0.0f;
    if (speed > maxSpeed) {
        maxSpeed = speed;
        dropTimer = timeToReset;
        mouseSpeed = speed;
    } else {
        dropTimer -= dt;
        if (dropTimer <= 0.0f) {
            maxSpeed = speed;
            dropTimer = timeToReset;
            mouseSpeed = speed;
        } else {
            mouseSpeed = maxSpeed;
        }
    }
    lastMousePosition = pointer;
}
