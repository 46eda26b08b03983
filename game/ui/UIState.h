#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "game/level/LevelManager.h"

#include <vector>

namespace Devavuzavez::Core {

// One screen of the UI: the level state it belongs to and the groups shown in it.
struct UIState {
    LevelManager::LevelStateType LevelStateType = LevelManager::LevelStateType::NotPlaying;
    std::vector<engine::Handle<engine::ui::CanvasGroup>> activeCanvasGroups;

    // Fades every group of this state in, as routines of the UI state controller.
    void OnEnterState() const;
    // Fades out the groups that the state at newStateIndex does not also show (all of them
    // when the index is negative).
    void OnExitState(int newStateIndex) const;
    bool Contains(const engine::ui::CanvasGroup* group) const;
};

}  // namespace Devavuzavez::Core
