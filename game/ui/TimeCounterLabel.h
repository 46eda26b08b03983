#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/level/TimeCounter.h"

namespace Devavuzavez::Core {

// Shows a time counter's clock in a text label (the counter on the same object unless set).
class TimeCounterLabel : public engine::Component {
public:
    engine::Handle<TimeCounter> timeCounter;
    engine::Handle<engine::ui::Text> label;

    void Awake() override;
    void OnEnable() override { Show(); }
    void LateUpdate() override { Show(); }

private:
    void Show();
};

}  // namespace Devavuzavez::Core
