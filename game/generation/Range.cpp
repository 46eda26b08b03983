/*
 * Draws random values between Min and Max on the engine's shared generator, so each call moves the
 * sequence that other users of that generator see.
 */
#include "game/generation/Range.h"

#include "engine/core/Random.h"

float RangeFloat::GetRandom() const {
    return engine::Random::Range(Min, Max);
}

// With Min 2 and Max 5, 1 gives 2, 7 gives 5 and 3 is returned as it is.
float RangeFloat::Clamp(float value) const {
    if (value < Min) {
        return Min;
    }
    if (value > Max) {
        return Max;
    }
    return value;
}

int RangeInt::GetRandom() const {
    return engine::Random::Range(Min, Max);
}

glm::vec2 RangeVector2::GetRandom() const {
    const float x = engine::Random::Range(Min.x, Max.x);
    const float y = engine::Random::Range(Min.y, Max.y);
    return {x, y};
}

// A single draw scales both components: Min (0, 0), Max (10, 20) and a draw of 0.25 give (2.5, 5).
glm::vec2 RangeVector2::GetRandomPointOnLine() const {
    return Min + (Max - Min) * engine::Random::Value();
}

glm::vec3 RangeVector3::GetRandom() const {
    const float x = engine::Random::Range(Min.x, Max.x);
    const float y = engine::Random::Range(Min.y, Max.y);
    const float z = engine::Random::Range(Min.z, Max.z);
    return {x, y, z};
}

glm::vec3 RangeVector3::GetRandomPointOnLine() const {
    return Min + (Max - Min) * engine::Random::Value();
}
