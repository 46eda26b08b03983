#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <string>

// Shows the coins the player won in the level (on the win screen): every reward its jumps
// handed out, also those still flying to the counter.
class LevelCoinsLabel : public engine::Component {
public:
    engine::Handle<engine::ui::Text> label;
    std::string format = "+{0}";  // {0} is the number of coins

    void OnEnable() override;
};
