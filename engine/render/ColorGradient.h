#pragma once
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

// A colour key of a gradient; the alpha of `color` is ignored (alpha has keys of its own).
struct GradientColorKey {
    glm::vec4 color{1.0f};
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode { Blend, Fixed };

// Colour over a 0..1 parameter from colour keys and alpha keys, as the renderer's particle,
// trail and sky colours use it. Keys are kept sorted by time; evaluation allocates nothing.
// Outside the first and last key the end values hold.
class ColorGradient {
public:
    ColorGradient();  // white, opaque
    ColorGradient(const glm::vec4& start, const glm::vec4& end);
    ColorGradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return m_colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_alphaKeys; }

    GradientMode mode = GradientMode::Blend;

    glm::vec4 Evaluate(float time) const;

    friend bool operator==(const ColorGradient& a, const ColorGradient& b);

private:
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
};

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
