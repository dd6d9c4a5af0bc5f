/*
 * Adds frame time to a phase and turns its sine into a tilt; at the default speed one full rock
 * takes about 3.14 seconds.
 */
#include "customers/rotate_meat_chunk.h"
#include "platform/portable_math.h"

#include "platform/game_object.h"
#include "platform/world.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

void RotateMeatChunk::onUpdate() {
    wobbleTime += world().time().deltaTime * wobbleSpeed;
    const float degrees = fg::portable::sin(wobbleTime) * wobbleAmount;
    transform().setRotation(fg::portable::rotationZ(glm::radians(degrees)));
}
