#include "engine/render/ColorGradient.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <algorithm>

namespace engine {

ColorGradient::ColorGradient()
    : ColorGradient({{glm::vec4(1.0f), 0.0f}, {glm::vec4(1.0f), 1.0f}},
                    {{1.0f, 0.0f}, {1.0f, 1.0f}}) {}

ColorGradient::ColorGradient(const glm::vec4& start, const glm::vec4& end)
    : ColorGradient({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}}) {}

ColorGradient::ColorGradient(std::vector<GradientColorKey> colorKeys,
                             std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void ColorGradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                            std::vector<GradientAlphaKey> alphaKeys) {
    m_colorKeys = std::move(colorKeys);
    m_alphaKeys = std::move(alphaKeys);
    if (m_colorKeys.empty()) {
        m_colorKeys.push_back({glm::vec4(1.0f), 0.0f});
    }
    if (m_alphaKeys.empty()) {
        m_alphaKeys.push_back({1.0f, 0.0f});
    }
    std::stable_sort(
        m_colorKeys.begin(), m_colorKeys.end(),
        [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    std::stable_sort(
        m_alphaKeys.begin(), m_alphaKeys.end(),
        [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

namespace {

// Index of the key at or after `time`, and the blend factor from the key before it.
template <class Keys>
void Locate(const Keys& keys, float time, GradientMode mode, size_t& index, float& t) {
    index = 0;
    while (index < keys.size() && keys[index].time < time) {
        ++index;
    }
    t = 1.0f;
    if (index == 0 || index == keys.size()) {
        index = index == 0 ? 0 : keys.size() - 1;
        return;
    }
    if (mode == GradientMode::Fixed) {
        return;
    }
    const float span = keys[index].time - keys[index - 1].time;
    t = span > 0.0f ? (time - keys[index - 1].time) / span : 1.0f;
}

}  // namespace

glm::vec4 ColorGradient::Evaluate(float time) const {
    size_t ci = 0;
    float ct = 1.0f;
    Locate(m_colorKeys, time, mode, ci, ct);
    glm::vec3 rgb(m_colorKeys[ci].color);
    if (ct < 1.0f) {
        rgb = glm::mix(glm::vec3(m_colorKeys[ci - 1].color), rgb, ct);
    }
    size_t ai = 0;
    float at = 1.0f;
    Locate(m_alphaKeys, time, mode, ai, at);
    float alpha = m_alphaKeys[ai].alpha;
    if (at < 1.0f) {
        alpha = glm::mix(m_alphaKeys[ai - 1].alpha, alpha, at);
    }
    return {rgb, alpha};
}

bool operator==(const ColorGradient& a, const ColorGradient& b) {
    if (a.mode != b.mode || a.m_colorKeys.size() != b.m_colorKeys.size() ||
        a.m_alphaKeys.size() != b.m_alphaKeys.size()) {
        return false;
    }
    for (size_t i = 0; i < a.m_colorKeys.size(); ++i) {
        if (a.m_colorKeys[i].color != b.m_colorKeys[i].color ||
            a.m_colorKeys[i].time != b.m_colorKeys[i].time) {
            return false;
        }
    }
    for (size_t i = 0; i < a.m_alphaKeys.size(); ++i) {
        if (a.m_alphaKeys[i].alpha != b.m_alphaKeys[i].alpha ||
            a.m_alphaKeys[i].time != b.m_alphaKeys[i].time) {
            return false;
        }
    }
    return true;
}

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
    return color;
}

}  // namespace engine
