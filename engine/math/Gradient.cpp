/*
 * Evaluates a colour ramp whose RGB and alpha live in two separate key lists. Evaluate runs
 * Bracket once on each list to find the key in force and a blend factor, then interpolates, so the
 * two lists may differ in length and timing. Bracket needs a non-empty list in time order:
 * Evaluate checks the first, SortKeys provides the second.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

// Index of the last key at or before time and the blend towards the next one.
template <class Key>
void Bracket(const std::vector<Key>& keys, float time, GradientMode mode, size_t& index, float& t) {
    index = 0;
    t = 0.0f;
    // Written as a negation so that a NaN time also takes the first key.
    if (!(time > keys.front().time)) {
        return;
    }
    if (time >= keys.back().time) {
        index = keys.size() - 1;
        return;
    }
    size_t next = 1;
    while (keys[next].time <= time) {
        ++next;
    }
    index = next - 1;
    // Fixed mode leaves t at 0, which makes the caller hold the earlier key. In Blend mode, keys
    // at 0, 0.5 and 1 read at 0.6 give index 1 and t = 0.2.
    if (mode == GradientMode::Blend) {
        const float span = keys[next].time - keys[index].time;
        t = span > 0.0f ? (time - keys[index].time) / span : 1.0f;
    }
}

}  // namespace

Gradient::Gradient()
    : colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}},
      alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    SetKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::Between(const Color& start, const Color& end) {
    // Alpha is copied into its own keys because Evaluate ignores the alpha of a colour key.
    return Gradient({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
    SortKeys();
}

void Gradient::SortKeys() {
    // The stable sort keeps keys of equal time in the order given, which decides the value on each
    // side of a hard edge.
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    Color result = Color::White();
    size_t i = 0;
    float t = 0.0f;
    if (!colorKeys.empty()) {
        Bracket(colorKeys, time, mode, i, t);
        const Color& from = colorKeys[i].color;
        // On the last key there is no next one; the index is capped and t is 0, so that key's
        // colour comes back unchanged.
        const Color& to = colorKeys[std::min(i + 1, colorKeys.size() - 1)].color;
        result.r = from.r + (to.r - from.r) * t;
        result.g = from.g + (to.g - from.g) * t;
        result.b = from.b + (to.b - from.b) * t;
    }
    if (!alphaKeys.empty()) {
        Bracket(alphaKeys, time, mode, i, t);
        const float from = alphaKeys[i].alpha;
        const float to = alphaKeys[std::min(i + 1, alphaKeys.size() - 1)].alpha;
        result.a = from + (to - from) * t;
    }
    return result;
}

}  // namespace engine
