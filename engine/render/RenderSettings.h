#pragma once
#include "engine/render/Material.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {

enum class FogMode { Linear };

// The look of a world that belongs to no object: ambient light, fog and the sky.
//   RenderSettings& s = RenderSettings::Current();
//   s.fog = true; s.fogColor = {0.8f, 0.9f, 1, 1}; s.fogStartDistance = 20; s.fogEndDistance = 120;
struct RenderSettings {
    glm::vec4 ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    // A material on a Sky shader ("Sky/Gradient") drawn behind everything; without one the
    // camera's background colour shows.
    std::shared_ptr<Material> skybox;

    // The settings of the current world (a shared fallback when there is none).
    static RenderSettings& Current();
};

}  // namespace engine
