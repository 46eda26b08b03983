#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Euler angles in degrees, applied z first, then x, then y (world is left-handed, y up).
glm::quat EulerToQuat(const glm::vec3& degrees);
// The inverse, each angle in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& rotation);

}  // namespace engine

namespace engine {

// The rotation whose forward (+z) points along forward and whose up is as close to up as it
// can be. A zero forward gives the identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

}  // namespace engine
