#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

namespace Devavuzavez::Core {

// Shows the current level number in a label ("LEVEL {0}"), refreshed whenever the level
// changes or a level is initialised. The label on the same object unless one is set.
class LevelLabel : public engine::Component {
public:
    engine::Handle<engine::ui::Text> label;
    std::string format = "LEVEL {0}";

    void OnEnable() override;
    void OnDisable() override;
    void Show();
};

}  // namespace Devavuzavez::Core
