#include "engine/math/Euler.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod can round a tiny negative up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Row-major element (row i, column j) is m[j][i] in glm's column-major storage.
    const float r12 = m[2][1];
    const float sinX = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine

namespace engine {

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 f = forward / length;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward is parallel to up: any perpendicular right will do.
        r = glm::cross(std::abs(f.y) < 0.999f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace engine
