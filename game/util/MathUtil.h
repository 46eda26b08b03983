#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Small vector functions for scenes and components.
class MathUtil {
public:
    // The cosine of the angle between the two vectors (their normalised dot product); 0 when
    // either is a zero vector.
    static float GetProjectionValue(const glm::vec2& lhs, const glm::vec2& rhs);
    static float GetProjectionValue(const glm::vec3& lhs, const glm::vec3& rhs);
    // A unit vector in the horizontal plane: 0 degrees along +z, 90 along +x.
    static glm::vec3 GetDirectionFromAngle(float angleInDegrees, float localRotationAngle);
};
