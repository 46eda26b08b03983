// The skin half of the bridge: engine::Gradient to plain numbers.
#include "game/skins/SkinRenderBridge.h"

#include "engine/math/Gradient.h"

#include <vector>

namespace SkinRenderBridge {

namespace {

// Reused between calls so that a blend step does not allocate here.
struct Flattener {
    std::vector<glm::vec4> colors;
    std::vector<glm::vec4> alphas;

    // The result points into the two vectors and owns nothing: the next Flatten call overwrites
    // it, so it must be used up before then. A red key at time 0.5 becomes (1, 0, 0, 0.5).
    FlatGradient Flatten(const engine::Gradient& gradient) {
        colors.clear();
        alphas.clear();
        for (const engine::GradientColorKey& key : gradient.colorKeys) {
            colors.emplace_back(key.color.r, key.color.g, key.color.b, key.time);
        }
        for (const engine::GradientAlphaKey& key : gradient.alphaKeys) {
            // Only x and y carry data; the zeros fill up the vec4.
            alphas.emplace_back(key.alpha, key.time, 0.0f, 0.0f);
        }
        FlatGradient flat;
        flat.colorKeys = colors.data();
        flat.colorKeyCount = colors.size();
        flat.alphaKeys = alphas.data();
        flat.alphaKeyCount = alphas.size();
        flat.fixed = gradient.mode == engine::GradientMode::Fixed;
        return flat;
    }
};

// One instance serves the three setters below, whose buffers keep their capacity between calls.
// Two threads must not be in these setters at the same time.
Flattener& SharedFlattener() {
    static Flattener flattener;
    return flattener;
}

}  // namespace

void SetColorOverLifetime(engine::ParticleSystem& particles, const engine::Gradient& gradient) {
    // The detail function is done with the flat data when it returns, so the buffers are free for
    // the next call.
    detail::SetColorOverLifetime(particles, SharedFlattener().Flatten(gradient));
}

void SetColorBySpeed(engine::ParticleSystem& particles, const engine::Gradient& gradient) {
    detail::SetColorBySpeed(particles, SharedFlattener().Flatten(gradient));
}

void SetColorGradient(engine::TrailRenderer& trail, const engine::Gradient& gradient) {
    detail::SetColorGradient(trail, SharedFlattener().Flatten(gradient));
}

}  // namespace SkinRenderBridge
