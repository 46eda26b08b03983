#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanelBehaviour.h"

#include <map>
#include <string>
#include <string_view>

namespace Devavuzavez::Core {

// Shows the player's finishing place with its English ordinal suffix ("1" "st").
class CompetitionPanelBehaviour : public UIPanelBehaviour {
public:
    engine::Handle<engine::ui::Text> placeText;
    engine::Handle<engine::ui::Text> placeTextShadow;
    engine::Handle<engine::ui::Text> endingText;
    engine::Handle<engine::ui::Text> endingTextShadow;

    static const std::map<int, std::string> placesText;
    // The suffix of a place; empty for places without an entry (0, negatives, 6 and above).
    static std::string_view Suffix(int place);

    void SetPlaceText(int place);
};

}  // namespace Devavuzavez::Core
