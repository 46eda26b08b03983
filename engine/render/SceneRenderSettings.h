#pragma once
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace engine {

// A scene's ambient light, fog and gradient sky, written into the world's render settings
// when the object is enabled (a scene file carries them on one of its objects).
class SceneRenderSettings : public Component {
public:
    glm::vec4 ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    bool sky = true;  // off: the camera's background colour shows
    glm::vec4 skyTopColor{0.25f, 0.45f, 0.85f, 1.0f};
    glm::vec4 skyBottomColor{0.85f, 0.9f, 1.0f, 1.0f};
    float skyExponent = 0.6f;

    void OnEnable() override { Apply(); }
    void Apply();
};

}  // namespace engine
