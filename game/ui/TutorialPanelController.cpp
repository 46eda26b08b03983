#include "game/ui/TutorialPanelController.h"

namespace Devavuzavez::Core {

void TutorialPanelController::OnEnable() {
    // Bound to this panel, so that a panel destroyed before the wait ends is not called.
    m_hide = engine::DelayedCall(
                 visibilityDuration,
                 [this] {
                     engine::ui::CanvasGroup* group = canvasGroup.Get();
                     if (!group) {
                         return;
                     }
                     engine::TweenTo([group] { return group->alpha; },
                                     [group](float alpha) { group->alpha = alpha; }, 0.0f,
                                     doFadeDuartion)
                         .SetTarget(*group);
                 },
                 true)
                 .SetTarget(*this);
}

}  // namespace Devavuzavez::Core
