#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace Devavuzavez::Core {

// The win screen's continue button: a click runs the UI state controller's WinButtonResponse,
// which completes the level. It listens to the button on its own object unless one is set.
class WinButton : public engine::Component {
public:
    engine::Handle<engine::ui::Button> button;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    engine::Handle<engine::ui::Button> m_listening;
};

}  // namespace Devavuzavez::Core
