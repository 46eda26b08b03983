#pragma once
#include <glm/vec4.hpp>

#include <cstddef>

// Carries skin colours and gradients into the renderer's particle systems and trails, whose
// headers declare a gradient type of their own under the same key names as engine::Gradient
// (so the two cannot meet in one file). Nothing here names either gradient's keys.

namespace engine {
class Gradient;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace SkinRenderBridge {

void SetStartColor(engine::ParticleSystem& particles, const glm::vec4& color);
void SetColorOverLifetime(engine::ParticleSystem& particles, const engine::Gradient& gradient);
void SetColorBySpeed(engine::ParticleSystem& particles, const engine::Gradient& gradient);
void SetColorGradient(engine::TrailRenderer& trail, const engine::Gradient& gradient);

// A gradient as plain numbers: colour keys are (r, g, b, time), alpha keys (alpha, time).
struct FlatGradient {
    const glm::vec4* colorKeys = nullptr;
    size_t colorKeyCount = 0;
    const glm::vec4* alphaKeys = nullptr;
    size_t alphaKeyCount = 0;
    bool fixed = false;
};

namespace detail {
// The renderer's half, in SkinRenderBridgeRender.cpp.
void SetColorOverLifetime(engine::ParticleSystem& particles, const FlatGradient& gradient);
void SetColorBySpeed(engine::ParticleSystem& particles, const FlatGradient& gradient);
void SetColorGradient(engine::TrailRenderer& trail, const FlatGradient& gradient);
}  // namespace detail

}  // namespace SkinRenderBridge
