/*
 * Sums the degrees travelled and derives each position afresh from the centre, so position errors
 * do not build up.
 */
#include "engine/render/orbit_motion.h"
#include "platform/portable_math.h"

#include "platform/world.h"

#include <cmath>

namespace fg {

void OrbitMotion::onUpdate() {
    angle_ += degreesPerSecond * world().time().deltaTime;
    place();
}

void OrbitMotion::Reverse() {
    // angle_ is kept, so the object turns back from where it is, without a jump.
    degreesPerSecond = -degreesPerSecond;
    world().log().message("OrbitMotion on '" + gameObject().name() + "' reversed");
}

void OrbitMotion::place() {
    const float a = glm::radians(startDegrees + angle_);
    transform().setPosition(center + glm::vec3(fg::portable::cos(a), fg::portable::sin(a), 0.0f) * radius);
}

}  // namespace fg
