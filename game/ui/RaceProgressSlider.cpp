/*
 * Keeps a list of marks and places them along a line by progress. Initialize collects the marks
 * under this object and hides them; RegisterIndicator then shows one per rider, or copies the
 * template when the index is past the list, and UpdateIndicatorProgress moves it. An index holds
 * only until the next Initialize, which rebuilds the list.
 */
#include "game/ui/RaceProgressSlider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "game/level/LevelManager.h"

namespace Devavuzavez::Core {

void RaceProgressSlider::Start() {
    // On top of the enable-time subscription: while enabled, Initialize runs twice per level
    // initialisation, with the same result.
    if (LevelManager* manager = LevelManager::Instance()) {
        // Initialize is virtual, so the base-class member pointer still reaches this class's
        // override.
        manager->OnLevelInit.Add(static_cast<ProgressSliderBase*>(this),
                                 &ProgressSliderBase::Initialize);
    }
}

void RaceProgressSlider::OnDestroy() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelInit.Remove(static_cast<ProgressSliderBase*>(this),
                                    &ProgressSliderBase::Initialize);
    }
}

void RaceProgressSlider::Initialize() {
    if (engine::SceneObject* line = finishLine.Get()) {
        line->SetActive(finishLineEnabled);
    }
    std::vector<RaceIndicatorBehaviour*> found;
    GetSceneObject().FindAllInChildren(found, true);
    indicators.assign(found.begin(), found.end());
    // The test comes before the decrement, so the unsigned index runs from the last mark down to 0
    // and an empty list skips the loop.
    for (size_t i = indicators.size(); i-- > 0;) {
        RaceIndicatorBehaviour& mark = *indicators[i];
        mark.GetSceneObject().SetActive(false);
        mark.SetColorAndPosition(defaultColor, glm::vec2(0.0f));
    }
}

glm::vec2 RaceProgressSlider::GetPositionFromProgress(float progress) const {
    // Without a parent every mark sits at x 0. Progress is not clamped: at width 400, 0.25 gives x
    // 100 and 1.5 gives x 600.
    const float width = indicatorsParent ? indicatorsParent->GetRect().size.x : 0.0f;
    return {width * progress, 0.0f};
}

void RaceProgressSlider::RegisterIndicator(int playerIndex, const glm::vec4& playerColor,
                                           float progress) {
    if (playerIndex < 0) {
        return;
    }
    const glm::vec2 position = GetPositionFromProgress(progress);
    if (static_cast<size_t>(playerIndex) < indicators.size()) {
        if (RaceIndicatorBehaviour* mark = indicators[static_cast<size_t>(playerIndex)].Get()) {
            mark->SetColorAndPosition(playerColor, position);
            mark->GetSceneObject().SetActive(true);
        }
        // A slot whose mark is gone stays empty; it is not refilled from the template.
        return;
    }
    // Riders past the list need registering in rising order without gaps: with 3 marks, asking for
    // index 5 creates mark 3, and updates for index 5 are then ignored.
    const RaceIndicatorBehaviour* original = indicatorTemplate.Get();
    if (!original) {
        return;
    }
    RaceIndicatorBehaviour& mark = engine::Instantiate(
        *original, indicatorsParent ? &indicatorsParent->GetTransform() : nullptr);
    // The template itself stays hidden; a copy is a mark in use.
    mark.GetSceneObject().SetActive(true);
    mark.SetColorAndPosition(playerColor, position);
    // It takes the next free index, whatever index was asked for.
    indicators.emplace_back(&mark);
}

void RaceProgressSlider::UpdateIndicatorProgress(int playerIndex, float progress) {
    if (playerIndex < 0 || static_cast<size_t>(playerIndex) >= indicators.size()) {
        return;
    }
    if (RaceIndicatorBehaviour* mark = indicators[static_cast<size_t>(playerIndex)].Get()) {
        mark->SetPosition(GetPositionFromProgress(progress));
    }
}

}  // namespace Devavuzavez::Core
