/*
 * Ties a group to the rectangle of its object: enabling stores it in the rectangle's m_group, and
 * disabling clears that pointer only if it still points here.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void CanvasGroup::Awake() {
    EnsureRectTransform(GetSceneObject());
}

void CanvasGroup::OnEnable() {
    EnsureRectTransform(GetSceneObject()).m_group = this;
}

void CanvasGroup::OnDisable() {
    if (auto* rect = GetComponent<RectTransform>()) {
        if (rect->m_group == this) {
            rect->m_group = nullptr;
        }
    }
}

}  // namespace engine::ui
