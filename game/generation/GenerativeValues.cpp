/*
 * Implements the float, int and vector forms of a designer-set value, all on one pattern. Mode
 * selects between Constant and the ConstantMin to ConstantMax range, GenerateValue stores its
 * result in value and returns it, and the limit getters read the settings without drawing. Because
 * the result is stored, later reads see the same number until the next GenerateValue or SetValue.
 */
#include "engine/core/Random.h"
#include "game/generation/FloatGenerative.h"
#include "game/generation/IntGenerative.h"
#include "game/generation/Vector3Generative.h"

namespace GOAP {

// Any other mode number (bad data) leaves the value alone and reads zero limits.

FloatGenerative::FloatGenerative(float constant) : Constant(constant) {}

// Constant stays 0 here, so switching Mode back to Constant later yields 0 unless it is set as
// well.
FloatGenerative::FloatGenerative(float constantMin, float constantMax)
    : Mode(DisplayMode::RandomBetweenTwoConstants),
      ConstantMax(constantMax),
      ConstantMin(constantMin) {}

float FloatGenerative::GenerateValue() {
    if (Mode == DisplayMode::Constant) {
        value = Constant;
    } else if (Mode == DisplayMode::RandomBetweenTwoConstants) {
        value = engine::Random::Range(ConstantMin, ConstantMax);
    }
    // In a mode that is neither of the two, this is the last value drawn or set, or 0 if there was
    // none.
    return value;
}

// Reports the configured limit, not the largest value drawn so far.
float FloatGenerative::GetMaxValue() const {
    return Mode == DisplayMode::Constant                    ? Constant
           : Mode == DisplayMode::RandomBetweenTwoConstants ? ConstantMax
                                                            : 0.0f;
}

float FloatGenerative::GetMinValue() const {
    return Mode == DisplayMode::Constant                    ? Constant
           : Mode == DisplayMode::RandomBetweenTwoConstants ? ConstantMin
                                                            : 0.0f;
}

IntGenerative::IntGenerative(int constant) : Constant(constant) {}

IntGenerative::IntGenerative(int constantMin, int constantMax)
    : Mode(DisplayMode::RandomBetweenTwoConstants),
      ConstantMax(constantMax),
      ConstantMin(constantMin) {}

int IntGenerative::GenerateValue() {
    if (Mode == DisplayMode::Constant) {
        value = Constant;
    } else if (Mode == DisplayMode::RandomBetweenTwoConstants) {
        // The upper end is excluded, unlike the float draw: limits 1 and 4 give 1, 2 or 3.
        value = engine::Random::Range(ConstantMin, ConstantMax);
    }
    return value;
}

// In the random mode this is the excluded bound, so limits 1 and 4 report 4 although the largest
// draw is 3.
int IntGenerative::GetMaxValue() const {
    return Mode == DisplayMode::Constant                    ? Constant
           : Mode == DisplayMode::RandomBetweenTwoConstants ? ConstantMax
                                                            : 0;
}

int IntGenerative::GetMinValue() const {
    return Mode == DisplayMode::Constant                    ? Constant
           : Mode == DisplayMode::RandomBetweenTwoConstants ? ConstantMin
                                                            : 0;
}

Vector3Generative::Vector3Generative(const glm::vec3& constant) : Constant(constant) {}

Vector3Generative::Vector3Generative(const glm::vec3& constantMin, const glm::vec3& constantMax)
    : Mode(DisplayMode::RandomBetweenTwoConstants),
      ConstantMax(constantMax),
      ConstantMin(constantMin) {}

glm::vec3 Vector3Generative::GenerateValue() {
    if (Mode == DisplayMode::Constant) {
        value = Constant;
    } else if (Mode == DisplayMode::RandomBetweenTwoConstants) {
        // Each axis is drawn separately, so the result can lie anywhere in the box between the two
        // corners, not just on the line joining them. Corners (0, 0, 0) and (1, 2, 0) can give
        // (0.9, 0.1, 0).
        const float x = engine::Random::Range(ConstantMin.x, ConstantMax.x);
        const float y = engine::Random::Range(ConstantMin.y, ConstantMax.y);
        const float z = engine::Random::Range(ConstantMin.z, ConstantMax.z);
        value = {x, y, z};
    }
    return value;
}

// The limit is taken per axis as configured, so it is a corner of the box rather than the longest
// vector.
glm::vec3 Vector3Generative::GetMaxValue() const {
    return Mode == DisplayMode::Constant                    ? Constant
           : Mode == DisplayMode::RandomBetweenTwoConstants ? ConstantMax
                                                            : glm::vec3(0.0f);
}

glm::vec3 Vector3Generative::GetMinValue() const {
    return Mode == DisplayMode::Constant                    ? Constant
           : Mode == DisplayMode::RandomBetweenTwoConstants ? ConstantMin
                                                            : glm::vec3(0.0f);
}

}  // namespace GOAP
