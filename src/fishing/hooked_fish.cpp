/*
 * Poses the fish around a stored rest position and rotation: hangAt sets both and restarts the
 * clock, and each update rebuilds the local pose from them, so offsets never build up.
 */
#include "fishing/hooked_fish.h"
#include "platform/portable_math.h"

#include "fishing/turn_toward.h"
#include "platform/game_object.h"
#include "platform/world.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

void HookedFish::hangAt(glm::vec3 localPosition, glm::quat localRotation) {
    restPosition = localPosition;
    restRotation = localRotation;
    age = 0.0f;
    transform().setLocalPosition(restPosition);
    transform().setLocalRotation(restRotation);
}

void HookedFish::onUpdate() {
    age += world().time().deltaTime;
    const float wriggle = kWriggleDegrees * fg::portable::sin(glm::two_pi<float>() * kWrigglesPerSecond * age);
    transform().setLocalRotation(restRotation * fishing::rotationZ(wriggle));
    // The shake: from side to side every frame, then still.
    glm::vec3 at = restPosition;
    // The age already includes this frame's time, so a first frame of 0.15 s or longer skips the
    // shake.
    if (shaking()) {
        at.x += shakeRight ? kShakeDistance : -kShakeDistance;
        shakeRight = !shakeRight;
    }
    transform().setLocalPosition(at);
}
