#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/DebugConsole.h"
#include "engine/ui/PointerEvents.h"

#include <functional>

namespace Devavuzavez::GameplayComponents {

// A screen area that toggles the debug console when a finger holds it long enough (real
// time, so a frozen game does not delay it). It needs a graphic that catches pointers, for
// instance a transparent image on the same object.
class DebugConsoleActivation : public engine::Component,
                               public engine::ui::IPointerDownHandler,
                               public engine::ui::IPointerUpHandler {
public:
    float activationHoldTimeSeconds = 4.0f;
    engine::Handle<engine::ui::DebugConsole> debugConsole;
    engine::RoutineHandle activationHoldProcess;

    void OnPointerDown(const engine::ui::PointerEventData& data) override;
    void OnPointerUp(const engine::ui::PointerEventData& data) override;
    void ToggleActive();
    // Waits activationHoldTimeSeconds of real time (whatever `seconds` says), then acts.
    engine::Routine InvokeAfter(float seconds, std::function<void()> action);
};

}  // namespace Devavuzavez::GameplayComponents
