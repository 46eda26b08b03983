/*
 * Recolours and moves one mark through its two handles; a handle that is not set makes its setter
 * do nothing, so a mark may lack either part.
 */
#include "game/ui/RaceIndicatorBehaviour.h"

namespace Devavuzavez::Core {

void RaceIndicatorBehaviour::SetColor(const glm::vec4& color) {
    if (MarkImage) {
        MarkImage->SetColor(color);
    }
}

void RaceIndicatorBehaviour::SetPosition(glm::vec2 positionFromAnchor) {
    if (MarkRect) {
        MarkRect->SetPositionFromAnchor(positionFromAnchor);
    }
}

void RaceIndicatorBehaviour::SetColorAndPosition(const glm::vec4& color,
                                                 glm::vec2 positionFromAnchor) {
    SetColor(color);
    SetPosition(positionFromAnchor);
}

}  // namespace Devavuzavez::Core
