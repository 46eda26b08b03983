/*
 * Passes a colour and an anchored position on to the mark's image and rect. Each is checked by
 * itself, so a mark with only one of them set still takes what it can.
 */
#include "game/ui/RaceIndicatorBehaviour.h"

namespace Devavuzavez::Core {

void RaceIndicatorBehaviour::SetColor(const glm::vec4& color) {
    if (MarkImage) {
        MarkImage->SetColor(color);
    }
}

void RaceIndicatorBehaviour::SetPosition(glm::vec2 anchoredPosition) {
    if (MarkRect) {
        MarkRect->SetAnchoredPosition(anchoredPosition);
    }
}

void RaceIndicatorBehaviour::SetColorAndPosition(const glm::vec4& color,
                                                 glm::vec2 anchoredPosition) {
    SetColor(color);
    SetPosition(anchoredPosition);
}

}  // namespace Devavuzavez::Core
