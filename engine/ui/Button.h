#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

#include <glm/vec4.hpp>

namespace engine::ui {

// Base of controls: an interactable flag (combined with the groups above) and a colour tint
// of its target graphic by state.
class Selectable : public Component {
public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // the graphic on the same object when not set
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Own flag, every group above, and the component being live.
    bool IsInteractable() const;

    void Awake() override;
    void AfterUpdate() override;
    void OnDisable() override;

protected:
    bool m_pressed = false;
};

// A control that raises onClick when a press is released over it. Its listeners can be set in
// scene data too ("onClick": { "calls": [...] }).
//   button.onClick.Add([&] { levelManager.CompleteLevel(); });
class Button : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    SceneEvent<> onClick;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine::ui
