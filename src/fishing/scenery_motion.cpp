/*
 * Computes a looping pose from the age and the rest pose taken at start: drift and wrap first,
 * then bob, then the turn about the pivot; onUpdate writes the result.
 */
#include "fishing/scenery_motion.h"
#include "platform/portable_math.h"

#include "fishing/turn_toward.h"
#include "platform/game_object.h"
#include "platform/world.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

float SceneryMotion::wave(float seconds, float period, float phase) {
    if (period <= 0.0f) return 0.0f;
    return fg::portable::sin(glm::two_pi<float>() * (seconds / period + phase));
}

void SceneryMotion::onStart() {
    restPosition = transform().localPosition();
    restRotation = transform().localRotation();
    restScale = transform().localScale();
    age = 0.0f;
}

float SceneryMotion::swayAt(float seconds) const { return swayDegrees * wave(seconds, swayPeriod, phase); }

glm::vec3 SceneryMotion::positionAt(float seconds) const {
    glm::vec2 at = glm::vec2(restPosition) + drift * seconds;
    for (int axis = 0; axis < 2; ++axis) {
        const float span = wrapMax[axis] - wrapMin[axis];
        // The inner fmod keeps the sign of its operand, so span is added and fmod taken again to
        // bring a leftward drift into range: with limits -10 and 10, a place of -13 gives -3, then
        // 17, and ends at 7.
        if (span > 0.0f && (at[axis] > wrapMax[axis] || at[axis] < wrapMin[axis]))
            at[axis] = wrapMin[axis] + std::fmod(std::fmod(at[axis] - wrapMin[axis], span) + span, span);
    }
    // Added after the wrap, so a bob across the edge does not jump to the other side.
    at += bob * wave(seconds, bobPeriod, phase);
    if (swayDegrees != 0.0f && (pivot.x != 0.0f || pivot.y != 0.0f)) {
        const glm::vec2 centre = glm::vec2(restPosition) + pivot;
        const float radians = glm::radians(swayAt(seconds));
        const glm::vec2 arm = at - centre;
        at = centre + glm::vec2(arm.x * fg::portable::cos(radians) - arm.y * fg::portable::sin(radians),
                                arm.x * fg::portable::sin(radians) + arm.y * fg::portable::cos(radians));
    }
    return {at.x, at.y, restPosition.z};
}

void SceneryMotion::onUpdate() {
    age += world().time().deltaTime;
    fg::Transform& t = transform();
    t.setLocalPosition(positionAt(age));
    if (swayDegrees != 0.0f) t.setLocalRotation(restRotation * fishing::rotationZ(swayAt(age)));
    // With pulse 0.2 the height runs between 0.8 and 1.2 times the rest height.
    if (pulse != 0.0f) t.setLocalScale({restScale.x, restScale.y * (1.0f + pulse * wave(age, pulsePeriod, phase)), restScale.z});
}
