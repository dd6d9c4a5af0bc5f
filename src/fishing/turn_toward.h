#pragma once
// Small 2-D steering helpers shared by the hook and the fish.
#include <glm/glm.hpp>
#include "platform/portable_math.h"
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace fishing {

// The vector scaled to length 1, or zero when it is 1e-5 long or shorter.
inline glm::vec2 normalizedOrZero(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec2(0.0f);
}
inline glm::vec3 normalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// The rotation about the view axis (z) by `degrees`, counter-clockwise.
inline glm::quat rotationZ(float degrees) { return fg::portable::rotationZ(glm::radians(degrees)); }

// The rotation whose up axis points along `heading`: atan2(y, x) in degrees minus 90.
inline glm::quat facing(glm::vec2 heading) { return rotationZ(glm::degrees(fg::portable::atan2(heading.y, heading.x)) - 90.0f); }

// `from` turned toward `to` by at most `maxDegrees` (reaching `to` when closer than that).
inline glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * fg::portable::acos(cosHalf));
    if (angle <= maxDegrees || angle == 0.0f) return to;
    return fg::portable::slerp(from, to, maxDegrees / angle);
}

}  // namespace fishing
