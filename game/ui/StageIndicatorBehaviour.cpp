/*
 * Keeps one mark's fill image in step with fill requests. Enabling the component stops the fill,
 * empties the image and hides it; a request shows the image and tweens on from its current amount.
 * The image's enabled flag is the only record of a request, so even a fill to zero makes
 * IsComplete true.
 */
#include "game/ui/StageIndicatorBehaviour.h"

namespace Devavuzavez::Core {

void StageIndicatorBehaviour::OnEnable() {
    m_fill.Kill();
    if (engine::ui::Image* mark = stageCompletionMark.Get()) {
        mark->SetFillAmount(0.0f);
        mark->SetEnabled(false);
    }
}

bool StageIndicatorBehaviour::IsComplete() const {
    const engine::ui::Image* mark = stageCompletionMark.Get();
    return mark && mark->Enabled();
}

void StageIndicatorBehaviour::UpdateFillValue(float fillValue, float timeToFill,
                                              bool /*immediate*/) {
    engine::ui::Image* mark = stageCompletionMark.Get();
    if (!mark) {
        return;
    }
    if (!mark->Enabled()) {
        mark->SetEnabled(true);
    }
    m_fill.Kill();
    // Tied to the image because both lambdas hold it as a raw pointer.
    m_fill = engine::TweenTo([mark] { return mark->FillAmount(); },
                             [mark](float amount) { mark->SetFillAmount(amount); }, fillValue,
                             timeToFill)
                 .SetTarget(*mark);
}

}  // namespace Devavuzavez::Core
