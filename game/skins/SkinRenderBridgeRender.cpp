// The renderer half of the bridge: plain numbers to the renderer's gradients.
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/skins/SkinRenderBridge.h"

#include <vector>

namespace SkinRenderBridge {

namespace {

// Copies the keys into a gradient that owns them, so nothing refers to the flat arrays afterwards
// and the caller may reuse them. With a count of zero the loop does not run and the pointer is not
// read.
engine::ColorGradient ToColorGradient(const FlatGradient& flat) {
    std::vector<engine::GradientColorKey> colors;
    std::vector<engine::GradientAlphaKey> alphas;
    colors.reserve(flat.colorKeyCount);
    alphas.reserve(flat.alphaKeyCount);
    for (size_t i = 0; i < flat.colorKeyCount; ++i) {
        // Aggregate initialisation throughout: the key types' implicit constructors share their
        // names with those of engine::Gradient's keys.
        const glm::vec4& key = flat.colorKeys[i];
        // The time travels in w: (1, 0, 0, 0.5) becomes opaque red at 0.5. The alpha is 1 here
        // because transparency comes from the alpha keys.
        colors.push_back(engine::GradientColorKey{engine::Color(key.x, key.y, key.z, 1.0f), key.w});
    }
    for (size_t i = 0; i < flat.alphaKeyCount; ++i) {
        alphas.push_back(engine::GradientAlphaKey{flat.alphaKeys[i].x, flat.alphaKeys[i].y});
    }
    engine::ColorGradient gradient(std::move(colors), std::move(alphas));
    // Set after construction, since the constructor takes only the keys.
    gradient.mode = flat.fixed ? engine::GradientMode::Fixed : engine::GradientMode::Blend;
    return gradient;
}

}  // namespace

void SetStartColor(engine::ParticleSystem& particles, const glm::vec4& color) {
    // Replaces the whole start colour setting with this one colour.
    particles.main.startColor = engine::MinMaxGradient(color);
}

namespace detail {

void SetColorOverLifetime(engine::ParticleSystem& particles, const FlatGradient& gradient) {
    // Only the colour is replaced; the module's other settings stay as they are.
    particles.colorOverLifetime.color = engine::MinMaxGradient(ToColorGradient(gradient));
}

void SetColorBySpeed(engine::ParticleSystem& particles, const FlatGradient& gradient) {
    particles.colorBySpeed.color = engine::MinMaxGradient(ToColorGradient(gradient));
}

void SetColorGradient(engine::TrailRenderer& trail, const FlatGradient& gradient) {
    // A trail takes the gradient itself, without the MinMaxGradient wrapper.
    trail.colorGradient = ToColorGradient(gradient);
}

}  // namespace detail

}  // namespace SkinRenderBridge
