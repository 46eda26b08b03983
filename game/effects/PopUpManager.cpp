/*
 * Copies a text pop-up template, places the copy by the rule of its space and only then calls
 * Show, so the pop-up is already in position when its text is set.
 */
#include "game/effects/PopUpManager.h"

#include "engine/core/SceneObject.h"
#include "game/effects/UiPlacement.h"

namespace Devavuzavez::Effects {

TextPopUp* PopUpManager::CreatePopUp(const EffectTemplate<TextPopUp>& textPopUpTemplate,
                                     engine::ui::RectTransform* container) {
    return textPopUpTemplate.Instantiate(container ? &container->GetTransform() : nullptr);
}

void PopUpManager::PopUp(PopUpSpace popUpSpace, std::string_view text, const glm::vec3& position,
                         const EffectTemplate<TextPopUp>& textPopUpTemplate,
                         std::optional<glm::vec4> color) {
    TextPopUp* created = CreatePopUp(textPopUpTemplate, container.Get());
    if (!created) {
        return;
    }
    TextPopUp& popUp = *created;
    if (popUpSpace == PopUpSpace::Screen) {
        // Only x and y count in this branch, whereas the other one passes all three coordinates
        // on.
        engine::ui::EnsureRectTransform(popUp.GetSceneObject())
            .SetPositionFromAnchor({position.x, position.y});
    } else {
        SetWorldPosition(engine::ui::EnsureRectTransform(popUp.GetSceneObject()), position);
    }
    // No default is filled in for a missing colour: the choice is left to TextPopUp's own Show.
    if (color) {
        popUp.Show(text, *color);
    } else {
        popUp.Show(text);
    }
}

}  // namespace Devavuzavez::Effects
