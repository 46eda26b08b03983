/*
 * Picks a colour by mode: Color ignores both arguments, Gradient looks up the time, and the two
 * remaining modes use the random number.
 */
#include "engine/render/ColorGradient.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <algorithm>

namespace engine {

glm::vec4 MinMaxGradient::Evaluate(float time, float random) const {
    switch (mode) {
        case Mode::Color:
            return color;
        case Mode::TwoColors:
            return glm::mix(color, colorMax, random);
        case Mode::Gradient:
            return gradient.Evaluate(time);
        case Mode::RandomColor:
            return gradient.Evaluate(random);
    }
    // Reached only if mode holds no listed value.
    return color;
}

}  // namespace engine
