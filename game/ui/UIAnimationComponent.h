#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tweens.h"

#include <glm/vec3.hpp>

namespace Devavuzavez::Core {

// Scales a UI element in from nothing whenever it is shown.
class UIAnimationComponent : public engine::Component {
public:
    float doScaleDuration = 0.5f;
    float delay = 0.0f;
    glm::vec3 startScale{1.0f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween m_scale;
};

}  // namespace Devavuzavez::Core
