/*
 * Resizes a rectangle to its graphic's preferred size along the fitted axes and leaves
 * unconstrained axes alone. While enabled, the fitter is reachable from the rectangle through
 * m_fitter, and enabling marks it dirty.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

RectTransform& ContentSizeFitter::Rect() {
    if (!m_rect) {
        m_rect = &EnsureRectTransform(GetSceneObject());
    }
    return *m_rect;
}

void ContentSizeFitter::Awake() {
    Rect();
}

void ContentSizeFitter::OnEnable() {
    Rect().m_fitter = this;
    m_dirty = true;
}

void ContentSizeFitter::OnDisable() {
    if (m_rect && m_rect->m_fitter == this) {
        m_rect->m_fitter = nullptr;
    }
}

glm::vec2 ContentSizeFitter::ContentSize() const {
    auto* graphic = GetComponent<Graphic>();
    // A missing or non-live graphic counts as empty content, so a PreferredSize axis then shrinks
    // to 0.
    return graphic && graphic->IsLive() ? graphic->PreferredSize() : glm::vec2(0.0f);
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    RectTransform& rect = Rect();
    const glm::vec2 content = ContentSize();
    const FitMode modes[2] = {horizontalFit, verticalFit};
    // Axis 0 is horizontal and reads content.x; axis 1 is vertical and reads content.y.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) {
            continue;
        }
        // Graphics have no minimum size of their own.
        const float size = modes[axis] == FitMode::PreferredSize ? content[axis] : 0.0f;
        rect.SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
    }
}

}  // namespace engine::ui
