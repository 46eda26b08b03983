/*
 * Follows the level manager's state events while enabled and turns them into fades of canvas
 * groups. The first event goes through a forced pass that settles all four states; later ones
 * enter the new state and leave only the last one. A win or a loss also fills in the summary and
 * counts the progress up. The fades are coroutines that advance once per frame, so a group can
 * disappear while one is waiting.
 */
#include "game/ui/UIStateController.h"

#include "game/ui/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace Devavuzavez::Core {

void UIStateController::Awake() {
    SceneSingleton<UIStateController>::Awake();
    // These are copies, so changes made to the four public states after this point do not reach
    // the list used for transitions.
    uiStates = {UIStateReadyToPlay, UIStatePlaying, UIStateWin, UIStateLose};
    std::vector<UIPanelBehaviour*> panels;
    GetSceneObject().FindAllInChildren(panels, true);
    uiPanels.clear();
    for (UIPanelBehaviour* panel : panels) {
        uiPanels.emplace_back(panel);
        panel->Register();
    }
}

void UIStateController::OnEnable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelStateChanged.Add(this, &UIStateController::OnLevelStateChanged);
    }
}

void UIStateController::OnDisable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelStateChanged.Remove(this, &UIStateController::OnLevelStateChanged);
    }
}

void UIStateController::WinButtonResponse() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->CompleteLevel();
    }
}

void UIStateController::OnLevelStateChanged(LevelStateType levelState) {
    // Before the first event any group may be visible in the scene, so leaving just the last state
    // would not be enough.
    if (forceUpdateUI) {
        forceUpdateUI = false;
        ChangeLevelStateWithForceUpdate(levelState);
        lastLevelState = levelState;
        return;
    }
    int newStateIndex = 0;
    for (size_t i = 0; i < uiStates.size(); ++i) {
        if (uiStates[i].LevelStateType == levelState) {
            uiStates[i].OnEnterState();
            newStateIndex = static_cast<int>(i);
        }
    }
    // A repeated event for the same state enters it again but must not fade its groups out.
    if (levelState != lastLevelState) {
        for (const UIState& state : uiStates) {
            if (state.LevelStateType == lastLevelState) {
                state.OnExitState(newStateIndex);
            }
        }
    }
    if (levelState == LevelStateType::Won || levelState == LevelStateType::Lost) {
        UpdateLevelCompletionInfo(levelState);
    }
    lastLevelState = levelState;
}

void UIStateController::ChangeLevelStateWithForceUpdate(LevelStateType levelState) {
    // Stays at -1 when no state matches, which makes OnExitState fade out all the groups of each
    // state.
    int newStateIndex = -1;
    for (size_t i = 0; i < uiStates.size(); ++i) {
        if (uiStates[i].LevelStateType == levelState) {
            newStateIndex = static_cast<int>(i);
            break;
        }
    }
    for (const UIState& state : uiStates) {
        if (state.LevelStateType == levelState) {
            state.OnEnterState();
        } else {
            state.OnExitState(newStateIndex);
        }
    }
    if (levelState == LevelStateType::Won || levelState == LevelStateType::Lost) {
        UpdateLevelCompletionInfo(levelState);
    }
}

void UIStateController::UpdateLevelCompletionInfo(LevelStateType levelState) {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) {
        return;
    }
    // The level just played: the advance comes later, at completion.
    SetFormattedText(levelText.Get(), "Level {0}", manager->Level());
    if (levelStatusText) {
        levelStatusText->SetText(levelState == LevelStateType::Won ? "COMPLETE!" : "FAILED!");
    }
    if (amountCompleteText) {
        amountCompleteText->SetText("0%");
    }
    if (progressFill) {
        progressFill->SetProgress(1.0f);
    }
    // The ring was just set to full, so the count starts from 0, as it also does when there is no
    // ring.
    const float from = 1.0f - (progressFill ? progressFill->Progress() : 1.0f);
    completionTween.Kill();
    // The ring shows what is left while the text shows what is done, rounded up: at x = 0.421 the
    // ring is at 0.579 and the text reads 43%.
    completionTween = engine::TweenValue(from, manager->Progress(), tweenDuration, [this](float x) {
                          if (progressFill) {
                              progressFill->SetProgress(1.0f - x);
                          }
                          const int percent = static_cast<int>(std::ceil(x * 100.0f));
                          SetFormattedText(amountCompleteText.Get(), "{0}%", percent);
                      }).SetTarget(*this);
}

// Fades a group to fully visible or fully hidden and then sets its input flags and active state to
// match. The handle is taken by value, so the routine keeps its own across the waits.
engine::Routine UIStateController::GroupActivationRoutine(
    engine::Handle<engine::ui::CanvasGroup> group, bool activate) {
    if (!group) {
        co_return;
    }
    float t = 0.0f;
    float startOpacity = group->alpha;
    const float finalOpacity = activate ? 1.0f : 0.0f;
    // An inactive group starts from zero and takes no input until the fade is over. One that is
    // already active fades on from its present alpha, without a jump.
    if (activate && !group->GetSceneObject().ActiveItself()) {
        group->alpha = 0.0f;
        startOpacity = 0.0f;
        group->interactable = false;
        group->catchesPointers = false;
        group->GetSceneObject().SetActive(true);
    }
    while (t <= fadeInDuration) {
        // The group may have been destroyed during the wait, so the handle is tested again before
        // each use.
        if (!group) {
            co_return;
        }
        // A zero duration jumps straight to the end instead of dividing by zero.
        const float fraction =
            fadeInDuration > 0.0f ? std::clamp(t / fadeInDuration, 0.0f, 1.0f) : 1.0f;
        group->alpha = startOpacity + (finalOpacity - startOpacity) * fraction;
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    if (!group) {
        co_return;
    }
    // The loop ends once t passes the duration, usually without having drawn the exact end value,
    // so it is set here. Deactivation comes last, to keep the group visible throughout its
    // fade-out.
    group->alpha = finalOpacity;
    group->interactable = activate;
    group->catchesPointers = activate;
    group->GetSceneObject().SetActive(activate);
}

}  // namespace Devavuzavez::Core
