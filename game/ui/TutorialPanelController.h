#pragma once
#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UIPanelBehaviour.h"

namespace Devavuzavez::Core {

// Fades its group out a fixed time after it is shown (the wait ignores the time scale).
class TutorialPanelController : public UIPanelBehaviour {
public:
    float visibilityDuration = 2.0f;
    float doFadeDuartion = 0.5f;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

protected:
    void OnEnable() override;

private:
    engine::Tween m_hide;
};

}  // namespace Devavuzavez::Core
