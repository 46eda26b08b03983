#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneSingleton.h"
#include "game/effects/EffectTemplate.h"
#include "game/effects/PopUpSpace.h"
#include "game/effects/TextPopUp.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

namespace Devavuzavez::Effects {

// Creates text pop-ups under one UI rectangle and shows them.
class PopUpManager : public Core::SceneSingleton<PopUpManager> {
public:
    engine::Handle<engine::ui::RectTransform> container;

    // Screen: position is the anchored position (its x and y) in the container. World:
    // position is already a screen point (pixels, depth in z) and becomes the pop-up's position.
    void PopUp(PopUpSpace popUpSpace, std::string_view text, const glm::vec3& position,
               const EffectTemplate<TextPopUp>& textPopUpTemplate,
               std::optional<glm::vec4> color = std::nullopt);

    // A copy of the template under the rectangle (a root object when there is none), keeping
    // the template's local placement. Null when the template is empty or its root has no
    // TextPopUp.
    static TextPopUp* CreatePopUp(const EffectTemplate<TextPopUp>& textPopUpTemplate,
                                  engine::ui::RectTransform* container);
};

}  // namespace Devavuzavez::Effects
