#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/level/TimeCounter.h"

namespace Devavuzavez::Core {

// Shows a time counter's clock in a text label (the counter on the same object unless set).
// Between levels it keeps the time it showed last: the clock is reset for the next level while
// the win screen, with this label on it, is still fading out.
class TimeCounterLabel : public engine::Component {
public:
    engine::Handle<TimeCounter> timeCounter;
    engine::Handle<engine::ui::Text> label;

    void Awake() override;
    void OnEnable() override { Show(); }
    void AfterUpdate() override;

private:
    void Show();
};

}  // namespace Devavuzavez::Core
