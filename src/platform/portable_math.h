#pragma once
// Sine, cosine and the inverse functions spelled out with + - * / and sqrt only, so that
// the desktop and the browser build (two C libraries whose sinf, cosf, atan2f and acosf
// differ in the last bit now and then) move every fish and hook exactly alike. Worked in
// double and rounded once, which gives the correctly rounded float nearly always.
// Game code that moves things calls these, never std::sin and the like, nor glm's
// angleAxis, slerp or Euler-angle quaternions (which call the C library).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fg::portable {

float sin(float radians);
float cos(float radians);
// The angle of (x, y) from the +x axis in (-pi, pi], as std::atan2.
float atan2(float y, float x);
// NaN outside [-1, 1], as std::acos.
float acos(float x);

// The rotation by `radians` about the z axis (counter-clockwise seen from +z).
glm::quat rotationZ(float radians);
// The rotation by `radians` about the y axis.
glm::quat rotationY(float radians);
// The rotation of Euler angles (radians) about x, then y, then z, as glm::quat(euler).
glm::quat fromEuler(glm::vec3 radians);
// The shortest-path spherical blend from `from` (t 0) to `to` (t 1), as glm::slerp.
glm::quat slerp(const glm::quat& from, const glm::quat& to, float t);

}  // namespace fg::portable
