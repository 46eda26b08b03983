#include "game/ui/UIAnimationComponent.h"

#include "engine/core/Transform.h"

namespace Devavuzavez::Core {

void UIAnimationComponent::Awake() {
    startScale = GetTransform().LocalScale();
    GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void UIAnimationComponent::OnEnable() {
    m_scale.Kill();
    m_scale = engine::TweenLocalScale(GetTransform(), startScale, doScaleDuration)
                  .SetEase(engine::Ease::OutBack)
                  .SetDelay(delay);
}

void UIAnimationComponent::OnDisable() {
    // A scale-in still under way would otherwise grow the hidden element again.
    m_scale.Kill();
    GetTransform().SetLocalScale(glm::vec3(0.0f));
}

}  // namespace Devavuzavez::Core
