/*
 * Turns pointer events into a pressed flag and a click event; AfterUpdate then picks the target
 * graphic's tint, with the disabled colour taking precedence over the pressed one.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsLive()) {
        return false;
    }
    const auto* rect = GetComponent<RectTransform>();
    return !rect || rect->GroupsAllowInteraction();
}

void Selectable::Awake() {
    EnsureRectTransform(GetSceneObject());
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::AfterUpdate() {
    if (Graphic* graphic = targetGraphic.Get()) {
        const glm::vec4& tint =
            !IsInteractable() ? disabledColor : (m_pressed ? pressedColor : normalColor);
        graphic->SetTint(tint);
    }
}

void Selectable::OnDisable() {
    // Drops a press still held at this point, so that it does not show as pressed when enabled
    // again.
    m_pressed = false;
    if (Graphic* graphic = targetGraphic.Get()) {
        graphic->SetTint(glm::vec4(1.0f));
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    m_pressed = IsInteractable();
}

void Button::OnPointerUp(const PointerEventData&) {
    m_pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    // Tested again here, because the control may have stopped being interactable since the press.
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace engine::ui
