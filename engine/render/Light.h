#pragma once
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// A light. The renderer lights the scene with the brightest active directional light,
// shining along its object's forward axis; other types are kept but not drawn.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;  // shadows are not drawn

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
