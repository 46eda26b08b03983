/*
 * Routes level progress to one of three sliders, chosen by progressSliderType, and writes the
 * current and next level numbers. Awake publishes the panel and hides the sliders of the other
 * kinds; OnEnable draws the present state and then subscribes to the level manager and its
 * tracker, whose events call FillFromLevelManager and ResetIndicators. The level's progress passes
 * through SetFill, while the marks of the race slider are fed separately through the two race
 * indicator methods.
 */
#include "game/ui/LevelProgressPanel.h"

#include "engine/core/SceneObject.h"
#include "game/level/LevelManager.h"
#include "game/ui/DevelopmentBuild.h"

#include <spdlog/fmt/fmt.h>

#include <limits>

namespace Devavuzavez::Core {

namespace {

void ShowNumber(engine::ui::Text* label, int value) {
    if (label) {
        // The digits live in a buffer inside number, so the view handed to SetText is good only
        // until this block ends.
        const fmt::format_int number(value);
        label->SetText(std::string_view(number.data(), number.size()));
    }
}

// Switches the slider's whole scene object on or off. An unset handle is skipped, so a scene may
// fill in just the slider it uses.
template <class T>
void ShowOnly(const engine::Handle<T>& slider, bool shown) {
    if (T* component = slider.Get()) {
        component->GetSceneObject().SetActive(shown);
    }
}

}  // namespace

void LevelProgressPanel::Awake() {
    s_instance = this;
    switch (progressSliderType) {
        // The three kinds share one body because each slider has to be set either way: with Fill
        // chosen, the fill slider goes on and the stage and race sliders go off.
        case ProgressSliderType::Stage:
        case ProgressSliderType::Fill:
        case ProgressSliderType::Race:
            ShowOnly(stageProgressSlider, progressSliderType == ProgressSliderType::Stage);
            ShowOnly(fillProgressSlider, progressSliderType == ProgressSliderType::Fill);
            ShowOnly(raceProgressSlider, progressSliderType == ProgressSliderType::Race);
            break;
    }
}

void LevelProgressPanel::OnEnable() {
    // The present state is drawn first, since the events below report only what changes
    // afterwards.
    ResetIndicators();
    FillFromLevelManager();
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->LevelTracker().OnProgressChange.Add(this,
                                                     &LevelProgressPanel::FillFromLevelManager);
        // A level change affects both the fill and the numbers, hence two handlers on one event; a
        // level initialisation rewrites only the numbers.
        manager->LevelTracker().OnLevelChange.Add(this, &LevelProgressPanel::FillFromLevelManager);
        manager->LevelTracker().OnLevelChange.Add(this, &LevelProgressPanel::ResetIndicators);
        manager->OnLevelInit.Add(this, &LevelProgressPanel::ResetIndicators);
    }
    if (previousLevelButtonDEBUG) {
        previousLevelButtonDEBUG->onClick.Add(this, &LevelProgressPanel::OnPreviousLevelClick);
    }
    if (nextLevelButtonDEBUG) {
        nextLevelButtonDEBUG->onClick.Add(this, &LevelProgressPanel::OnNextLevelClick);
    }
}

// Takes off each handler that OnEnable added. An event keeps repeated additions, so one left
// behind would run once more per event after the next enable.
void LevelProgressPanel::OnDisable() {
    if (previousLevelButtonDEBUG) {
        previousLevelButtonDEBUG->onClick.Remove(this, &LevelProgressPanel::OnPreviousLevelClick);
    }
    if (nextLevelButtonDEBUG) {
        nextLevelButtonDEBUG->onClick.Remove(this, &LevelProgressPanel::OnNextLevelClick);
    }
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->LevelTracker().OnProgressChange.Remove(this,
                                                        &LevelProgressPanel::FillFromLevelManager);
        manager->LevelTracker().OnLevelChange.Remove(this,
                                                     &LevelProgressPanel::FillFromLevelManager);
        manager->LevelTracker().OnLevelChange.Remove(this, &LevelProgressPanel::ResetIndicators);
        manager->OnLevelInit.Remove(this, &LevelProgressPanel::ResetIndicators);
    }
}

// The unit depends on the kind, so a caller has to know it before comparing values: half way reads
// as 50 for stages and 0.5 for the others. An unset slider reads as 0, the same as no progress.
float LevelProgressPanel::Fill() const {
    switch (progressSliderType) {
        case ProgressSliderType::Stage:
            return stageProgressSlider ? static_cast<float>(stageProgressSlider->Fill()) : 0.0f;
        case ProgressSliderType::Fill:
            return fillProgressSlider ? fillProgressSlider->Fill() : 0.0f;
        case ProgressSliderType::Race:
            return raceProgressSlider ? raceProgressSlider->Fill() : 0.0f;
    }
    return 0.0f;
}

// Passes the value on unscaled whatever the kind; any conversion is left to the slider. If the
// slider of the chosen kind is unset, the value is dropped.
void LevelProgressPanel::SetFill(float value) {
    switch (progressSliderType) {
        case ProgressSliderType::Stage:
            if (stageProgressSlider) {
                stageProgressSlider->SetFill(value);
            }
            break;
        case ProgressSliderType::Fill:
            if (fillProgressSlider) {
                fillProgressSlider->SetFill(value);
            }
            break;
        case ProgressSliderType::Race:
            if (raceProgressSlider) {
                raceProgressSlider->SetFill(value);
            }
            break;
    }
}

void LevelProgressPanel::FillFromLevelManager() {
    if (LevelManager* manager = LevelManager::Instance()) {
        SetFill(manager->Progress());
    }
}

void LevelProgressPanel::ResetIndicators() {
    if (LevelManager* manager = LevelManager::Instance()) {
        ShowNumber(currentLevelIndicator.Get(), manager->Level());
        const int level = manager->Level();
        // Level 7 gives 7 and 8. At the largest int the next number repeats the current one,
        // because adding 1 would overflow, which is undefined for a signed int.
        ShowNumber(nextLevelIndicator.Get(),
                   level < std::numeric_limits<int>::max() ? level + 1 : level);
    }
}

void LevelProgressPanel::OnNextLevelClick() {
    LevelManager* manager = LevelManager::Instance();
    // OnEnable subscribes the buttons in every build, so the build check sits here and makes a
    // click do nothing outside development builds.
    if (!IsDevelopmentBuild() || !manager) {
        return;
    }
    manager->GoToNextLevelImmediate();
    manager->RestartLevel();
}

void LevelProgressPanel::OnPreviousLevelClick() {
    LevelManager* manager = LevelManager::Instance();
    if (!IsDevelopmentBuild() || !manager) {
        return;
    }
    manager->GoToPreviousLevelImmediate();
    manager->RestartLevel();
}

void LevelProgressPanel::RegisterRaceIndicator(int playerIndex, const glm::vec4& playerColor,
                                               float progress) {
    // A mark is registered only when the race slider is the kind on show; for other kinds the call
    // is dropped and no copies of the template are made.
    if (progressSliderType == ProgressSliderType::Race && raceProgressSlider) {
        raceProgressSlider->RegisterIndicator(playerIndex, playerColor, progress);
    }
}

void LevelProgressPanel::UpdateRaceIndicatorProgress(int playerIndex, float progress) {
    // Unlike registration this does not look at the kind: under another kind it can at most move
    // marks on a slider that Awake has switched off.
    if (raceProgressSlider) {
        raceProgressSlider->UpdateIndicatorProgress(playerIndex, progress);
    }
}

}  // namespace Devavuzavez::Core
