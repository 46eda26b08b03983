#pragma once
#include "engine/core/Core.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CircularProgress.h"
#include "engine/ui/Text.h"
#include "game/core/SceneSingleton.h"
#include "game/level/LevelManager.h"
#include "game/ui/UIPanelBehaviour.h"
#include "game/ui/UIState.h"

#include <array>
#include <vector>

namespace Devavuzavez::Core {

// Shows and hides the UI groups with fades as the level state changes: four UI states (ready
// to play, playing, win, lose) each list their groups. On a win or a loss it fills in the
// completion summary. It also collects the panels below it so that others can find one.
//   UIStateController::Instance()->TryGetPanel(competitionPanel);
class UIStateController : public SceneSingleton<UIStateController> {
public:
    using LevelStateType = LevelManager::LevelStateType;

    UIState UIStateReadyToPlay{LevelStateType::NotPlaying, {}};
    UIState UIStatePlaying{LevelStateType::Playing, {}};
    UIState UIStateWin{LevelStateType::Won, {}};
    UIState UIStateLose{LevelStateType::Lost, {}};
    engine::Handle<engine::ui::Text> levelText;
    engine::Handle<engine::ui::Text> levelStatusText;
    engine::Handle<engine::ui::Text> amountCompleteText;
    engine::Handle<engine::ui::CircularProgress> progressFill;
    float tweenDuration = 1.0f;
    float fadeInDuration = 0.5f;
    LevelStateType previewState = LevelStateType::NotPlaying;  // editor preview only

    const std::array<UIState, 4>& UIStates() const { return uiStates; }

    // The first collected panel that is a T; logs "panel not found" when there is none.
    template <class T>
    bool TryGetPanel(T*& panel) const {
        panel = nullptr;
        for (const engine::Handle<UIPanelBehaviour>& candidate : uiPanels) {
            if (T* typed = dynamic_cast<T*>(candidate.Get())) {
                panel = typed;
                return true;
            }
        }
        engine::Log::Error("panel not found");
        return false;
    }

    // Bound to the win screen's continue button.
    void WinButtonResponse();

    void OnLevelStateChanged(LevelStateType levelState);
    void ChangeLevelStateWithForceUpdate(LevelStateType levelState);
    void UpdateLevelCompletionInfo(LevelStateType levelState);
    engine::Routine GroupActivationRoutine(engine::Handle<engine::ui::CanvasGroup> group,
                                           bool activate);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::array<UIState, 4> uiStates;
    LevelStateType lastLevelState = LevelStateType::NotPlaying;
    bool forceUpdateUI = true;
    std::vector<engine::Handle<UIPanelBehaviour>> uiPanels;
    engine::Tween completionTween;
};

}  // namespace Devavuzavez::Core
