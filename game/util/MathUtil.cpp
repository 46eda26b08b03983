/*
 * Compares and builds directions; normalising both inputs first keeps their lengths out of the dot
 * product.
 */
#include "game/util/MathUtil.h"

#include "engine/math/VectorMath.h"

#include <glm/geometric.hpp>

#include <cmath>

float MathUtil::GetProjectionValue(const glm::vec2& lhs, const glm::vec2& rhs) {
    return glm::dot(engine::SafeNormalize(lhs), engine::SafeNormalize(rhs));
}

float MathUtil::GetProjectionValue(const glm::vec3& lhs, const glm::vec3& rhs) {
    return glm::dot(engine::SafeNormalize(lhs), engine::SafeNormalize(rhs));
}

glm::vec3 MathUtil::GetDirectionFromAngle(float angleInDegrees, float localRotationAngle) {
    // The two angles add up before conversion to radians: 60 and 30 give roughly (1, 0, 0).
    const float a = (angleInDegrees + localRotationAngle) * 0.017453292f;
    return {std::sin(a), 0.0f, std::cos(a)};
}
