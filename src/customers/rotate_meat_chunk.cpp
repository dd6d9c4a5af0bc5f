/*
 * Advances a sine phase by scaled frame time and sets the tilt from it, so the rocking keeps its
 * pace at any frame rate.
 */
#include "customers/rotate_meat_chunk.h"

#include "platform/game_object.h"
#include "platform/world.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

void RotateMeatChunk::onUpdate() {
    wobbleTime += world().time().deltaTime * wobbleSpeed;
    const float degrees = std::sin(wobbleTime) * wobbleAmount;
    transform().setRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}
