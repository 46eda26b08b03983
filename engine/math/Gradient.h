#pragma once
#include "engine/math/Color.h"

#include <vector>

namespace engine {

struct GradientColorKey {
    Color color;     // alpha unused: alpha comes from the alpha keys
    float time = 0;  // 0..1
    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;  // 0..1
    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

enum class GradientMode {
    Blend = 0,  // linear between neighbouring keys
    Fixed = 1,  // each key's value holds until the next key's time
};

// A colour ramp over [0, 1]: colour keys give RGB, alpha keys give alpha, each blended on
// its own. Outside the keys the first or last key holds. A new gradient is opaque white
// (a white key at each end and an opaque key at each end).
//
//   Gradient sky;
//   sky.SetKeys({{Color::Blue(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 1}});
//   Color horizon = sky.Evaluate(0.5f);
//
// A gradient with no colour keys reads white, one with no alpha keys reads opaque. Keys are
// kept in time order by SetKeys; code that fills the vectors directly calls SortKeys().
class Gradient {
public:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;

    Gradient();
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    // From one colour at 0 to another at 1, alpha included.
    static Gradient Between(const Color& start, const Color& end);

    Color Evaluate(float time) const;
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    void SortKeys();
    // No keys at all (as a gradient cleared by code or read from empty data).
    bool IsEmpty() const { return colorKeys.empty() && alphaKeys.empty(); }

    friend bool operator==(const Gradient&, const Gradient&) = default;
};

}  // namespace engine
