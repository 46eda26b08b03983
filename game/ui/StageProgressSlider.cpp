/*
 * Turns a progress value into whole percent and sends full-fill requests to the marks whose share
 * has been reached. Initialize has to run first, since it collects the marks below this object,
 * orders them from left to right and keeps as many as there are stages. SetStages runs both steps
 * again for a new count.
 */
#include "game/ui/StageProgressSlider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Devavuzavez::Core {

void StageProgressSlider::SetFill(float value) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    fill = static_cast<int>(std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 100.0f));
    OnProgressChanged(false);
}

int StageProgressSlider::GetFillStep() const {
    // Integer division rounds the share down: 3 stages give 33, so 99 percent already completes
    // the third. A count of zero gives 0, which OnProgressChanged takes as nothing completed.
    return stagesCount != 0 ? 100 / stagesCount : 0;
}

void StageProgressSlider::OnProgressChanged(bool /*immediate*/) {
    const int step = GetFillStep();
    const int completed = step != 0 ? fill / step : 0;
    if (completed <= 0) {
        return;
    }
    // Marks beyond the completed count are not touched here, so lower progress does not empty
    // them; Initialize sends them back to zero.
    for (size_t i = 0; i < indicators.size() && static_cast<int>(i) < completed; ++i) {
        if (StageIndicatorBehaviour* mark = indicators[i].Get()) {
            mark->UpdateFillValue(1.0f, markFillTime, false);
        }
    }
}

void StageProgressSlider::Initialize() {
    // Marks are ordered by where they are on screen: lay the canvas out first.
    if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
        rect->LayoutNow();
    }
    std::vector<StageIndicatorBehaviour*> found;
    GetSceneObject().FindAllInChildren(found, true);
    std::stable_sort(found.begin(), found.end(),
                     [](const StageIndicatorBehaviour* a, const StageIndicatorBehaviour* b) {
                         return a->GetTransform().Position().x < b->GetTransform().Position().x;
                     });
    indicators.assign(found.begin(), found.end());
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = indicators.size(); i-- > 0;) {
        StageIndicatorBehaviour& mark = *indicators[i];
        if (static_cast<int>(i) < stagesCount) {
            if (!mark.GetSceneObject().ActiveItself()) {
                mark.GetSceneObject().SetActive(true);
            }
            mark.UpdateFillValue(0.0f, markFillTime, false);
        } else {
            mark.GetSceneObject().SetActive(false);
            indicators.erase(indicators.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void StageProgressSlider::SetStages(int newStagesCount) {
    stagesCount = newStagesCount;
    Initialize();
    // Must follow Initialize, whose fills to zero are replaced here for the stages already
    // completed.
    OnProgressChanged(true);
}

}  // namespace Devavuzavez::Core
