/*
 * Splits a place into suffix and digits and writes each to a label and its shadow, skipping labels
 * that are not set.
 */
#include "game/ui/CompetitionPanelBehaviour.h"

#include <spdlog/fmt/fmt.h>

namespace Devavuzavez::Core {

const std::map<int, std::string> CompetitionPanelBehaviour::placesText = {
    {1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {5, "th"},
};

std::string_view CompetitionPanelBehaviour::Suffix(int place) {
    const auto found = placesText.find(place);
    // The view points into the static map, so it stays valid after the return.
    return found == placesText.end() ? std::string_view() : std::string_view(found->second);
}

void CompetitionPanelBehaviour::SetPlaceText(int place) {
    const std::string_view suffix = Suffix(place);
    for (engine::ui::Text* label : {endingTextShadow.Get(), endingText.Get()}) {
        if (label) {
            // An empty suffix is written too, which clears the "rd" left from place 3 when place 6
            // follows.
            label->SetText(suffix);
        }
    }
    // Holds the digits in its own buffer, so it has to outlive the views handed to both labels.
    const fmt::format_int number(place);
    for (engine::ui::Text* label : {placeTextShadow.Get(), placeText.Get()}) {
        if (label) {
            label->SetText(std::string_view(number.data(), number.size()));
        }
    }
}

}  // namespace Devavuzavez::Core
