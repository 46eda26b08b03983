/*
 * Toggles the debug console after a long press: pressing starts a timed routine, releasing stops
 * it, and a routine that runs to its end calls ToggleActive.
 */
#include "game/ui/DebugConsoleActivation.h"

#include "engine/core/SceneObject.h"
#include "game/ui/DevelopmentBuild.h"

namespace Devavuzavez::GameplayComponents {

void DebugConsoleActivation::OnPointerDown(const engine::ui::PointerEventData& /*data*/) {
    // A player's long press in a shipped game must not open level skips and fake wins.
    if (!Devavuzavez::Core::IsDebugConsoleAllowed()) {
        return;
    }
    // The handle is kept so that OnPointerUp can cancel the wait.
    activationHoldProcess =
        StartRoutine(InvokeAfter(activationHoldTimeSeconds, [this] { ToggleActive(); }));
}

void DebugConsoleActivation::OnPointerUp(const engine::ui::PointerEventData& /*data*/) {
    if (activationHoldProcess) {
        StopRoutine(activationHoldProcess);
    }
}

void DebugConsoleActivation::ToggleActive() {
    // Checked again because ToggleActive is public and the permission can change during the hold.
    if (!Devavuzavez::Core::IsDebugConsoleAllowed()) {
        return;
    }
    if (engine::ui::DebugConsole* console = debugConsole.Get()) {
        engine::SceneObject& object = console->GetSceneObject();
        // Flips the object's own flag, so the same long press both opens and closes the console.
        object.SetActive(!object.ActiveItself());
    }
}

engine::Routine DebugConsoleActivation::InvokeAfter(float /*seconds*/,
                                                    std::function<void()> action) {
    co_await engine::WaitRealSeconds{activationHoldTimeSeconds};
    if (action) {
        action();
    }
}

}  // namespace Devavuzavez::GameplayComponents
