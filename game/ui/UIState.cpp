/*
 * Starts the fades for one screen's canvas groups when the level state moves to or from it. The
 * fades run as routines on the UI state controller, so without a controller nothing happens.
 * Leaving compares this state's groups with those of the next one.
 */
#include "game/ui/UIState.h"

#include "game/ui/UIStateController.h"

#include <algorithm>

namespace Devavuzavez::Core {

bool UIState::Contains(const engine::ui::CanvasGroup* group) const {
    return std::any_of(
        activeCanvasGroups.begin(), activeCanvasGroups.end(),
        [&](const engine::Handle<engine::ui::CanvasGroup>& g) { return g == group; });
}

void UIState::OnEnterState() const {
    UIStateController* controller = UIStateController::Instance();
    if (!controller) {
        return;
    }
    for (const auto& group : activeCanvasGroups) {
        if (group) {
            controller->StartRoutine(controller->GroupActivationRoutine(group, true));
        }
    }
}

void UIState::OnExitState(int newStateIndex) const {
    UIStateController* controller = UIStateController::Instance();
    if (!controller) {
        return;
    }
    const auto& states = controller->UIStates();
    // An index outside the list leaves next null, and then no group is spared.
    const UIState* next = newStateIndex >= 0 && newStateIndex < static_cast<int>(states.size())
                              ? &states[static_cast<size_t>(newStateIndex)]
                              : nullptr;
    for (const auto& group : activeCanvasGroups) {
        // A group the next state also lists is skipped, as a fade-out would work against the
        // fade-in started for it.
        if (group && (!next || !next->Contains(group.Get()))) {
            controller->StartRoutine(controller->GroupActivationRoutine(group, false));
        }
    }
}

}  // namespace Devavuzavez::Core
