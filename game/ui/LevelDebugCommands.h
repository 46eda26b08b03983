#pragma once
#include "engine/core/Component.h"

namespace Devavuzavez::Core {

// Gives the debug console on the same object the level manager's state and buttons for the
// level jumps (the engine's console knows nothing of levels).
class LevelDebugCommands : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Devavuzavez::Core
