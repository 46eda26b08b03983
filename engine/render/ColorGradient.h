#pragma once
#include "engine/math/Gradient.h"

#include <glm/vec4.hpp>

#include <vector>

namespace engine {

// The renderer's particle, trail and sky colours use the engine's gradient.
using ColorGradient = Gradient;

// A colour that is either constant, a random pick between two colours, or taken from a
// gradient (at the particle's age, speed, or at random).
struct MinMaxGradient {
    enum class Mode { Color, TwoColors, Gradient, RandomColor };

    MinMaxGradient() = default;
    MinMaxGradient(const glm::vec4& constant) : color(constant), colorMax(constant) {}
    MinMaxGradient(const ColorGradient& g) : mode(Mode::Gradient), gradient(g) {}
    MinMaxGradient(const glm::vec4& min, const glm::vec4& max)
        : mode(Mode::TwoColors), color(min), colorMax(max) {}

    Mode mode = Mode::Color;
    glm::vec4 color{1.0f};     // the constant colour, or the first of two
    glm::vec4 colorMax{1.0f};  // the second of two
    ColorGradient gradient;

    // `time` picks along the gradient, `random` (0..1) between two colours or along a random one.
    glm::vec4 Evaluate(float time, float random = 0.0f) const;

    friend bool operator==(const MinMaxGradient& a, const MinMaxGradient& b) {
        return a.mode == b.mode && a.color == b.color && a.colorMax == b.colorMax &&
               a.gradient == b.gradient;
    }
};

}  // namespace engine
