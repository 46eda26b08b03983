/*
 * Declares a mark whose image and rectangle are separate handles, so the coloured object need not
 * be the moved one.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Devavuzavez::Core {

// One rider's mark on the race slider.
class RaceIndicatorBehaviour : public engine::Component {
public:
    // RaceProgressReporter tints the Image on the mark's own object instead, through GetComponent.
    engine::Handle<engine::ui::Image> MarkImage;
    engine::Handle<engine::ui::RectTransform> MarkRect;

    void SetColor(const glm::vec4& color);
    void SetPosition(glm::vec2 positionFromAnchor);
    void SetColorAndPosition(const glm::vec4& color, glm::vec2 positionFromAnchor);
};

}  // namespace Devavuzavez::Core
