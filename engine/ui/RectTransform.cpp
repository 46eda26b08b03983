/*
 * Converts between the stored layout values (anchors, pivot, position, size beyond the anchors)
 * and the forms callers want: corner offsets, rectangles and world corners. The setters here
 * change only the stored values; m_rect stays as it was until a layout, which LayoutNow asks of
 * the UISystem for the outermost canvas. ChildRects keeps a cached child list, checked against a
 * version counter shared by all rectangles.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

glm::vec2 RectTransform::OffsetMin() const {
    return m_positionFromAnchor - m_sizeBeyondAnchors * m_pivot;
}

glm::vec2 RectTransform::OffsetMax() const {
    return m_positionFromAnchor + m_sizeBeyondAnchors * (glm::vec2(1.0f) - m_pivot);
}

// Moves the lower-left corner and leaves the upper-right one fixed. With pivot 0.5, size 100 and
// position 0 the offset is -50; setting -70 gives size 120 and position -10, and the upper offset
// is still -10 + 60 = 50.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    const glm::vec2 offset = value - OffsetMin();
    m_sizeBeyondAnchors -= offset;
    m_positionFromAnchor += offset * (glm::vec2(1.0f) - m_pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - OffsetMax();
    m_sizeBeyondAnchors += offset;
    m_positionFromAnchor += offset * m_pivot;
}

namespace {
glm::vec2 ParentSize(const RectTransform& rect) {
    if (const Transform* parent = rect.GetTransform().Parent()) {
        if (const auto* parentRect = parent->GetSceneObject().GetComponent<RectTransform>()) {
            return parentRect->GetRect().size;
        }
    }
    return glm::vec2(0.0f);
}
}  // namespace

Rect RectTransform::CurrentRect() const {
    return ComputeRect(ParentSize(*this));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const glm::vec2 parentSize = ParentSize(*this);
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // The anchors already supply part of the size. For 600 in a parent 800 wide with anchors 0 and
    // 1, the stored value is 600 - 800 = -200.
    m_sizeBeyondAnchors[i] = size - parentSize[i] * (m_anchorMax[i] - m_anchorMin[i]);
}

Rect RectTransform::ComputeRect(glm::vec2 parentSize) const {
    Rect rect;
    rect.size = parentSize * (m_anchorMax - m_anchorMin) + m_sizeBeyondAnchors;
    rect.min = -m_pivot * rect.size;
    return rect;
}

// The pivot fraction picks the reference point between the two anchors; with equal anchors that is
// the anchor itself.
glm::vec2 RectTransform::ComputeLocalPosition(const Rect& parentRect) const {
    const glm::vec2 anchorMin = parentRect.min + parentRect.size * m_anchorMin;
    const glm::vec2 anchorMax = parentRect.min + parentRect.size * m_anchorMax;
    return anchorMin + (anchorMax - anchorMin) * m_pivot + m_positionFromAnchor;
}

void RectTransform::LayoutNow() {
    Canvas* canvas = FindInParents<Canvas>(true);
    while (canvas) {
        // Lay out from the root canvas: nested canvases are parts of it.
        const Transform* parent = canvas->GetTransform().Parent();
        Canvas* above = parent ? parent->GetSceneObject().FindInParents<Canvas>(true) : nullptr;
        if (!above) {
            break;
        }
        canvas = above;
    }
    if (canvas) {
        GetWorld().GetSystem<UISystem>().LayoutCanvas(*canvas);
    }
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    const Transform& transform = GetTransform();
    const glm::vec2 min = m_rect.min;
    const glm::vec2 max = m_rect.Max();
    corners[0] = transform.TransformPoint({min.x, min.y, 0.0f});
    corners[1] = transform.TransformPoint({max.x, min.y, 0.0f});
    corners[2] = transform.TransformPoint({max.x, max.y, 0.0f});
    corners[3] = transform.TransformPoint({min.x, max.y, 0.0f});
}

const std::vector<RectTransform::ChildLink>& RectTransform::ChildRects() {
    const std::vector<Transform*>& children = GetTransform().Children();
    // The child pointers alone would miss a rectangle added to or removed from an existing child,
    // so the version is compared too. It starts at 1 and the cached one at 0, so the first call
    // builds the list.
    bool valid = m_childrenVersion == s_version && m_children.size() == children.size();
    for (size_t i = 0; valid && i < children.size(); ++i) {
        valid = m_children[i].transform == children[i];
    }
    if (!valid) {
        m_children.clear();
        for (Transform* child : children) {
            m_children.push_back({child, child->GetSceneObject().GetComponent<RectTransform>()});
        }
        m_childrenVersion = s_version;
    }
    return m_children;
}

void RectTransform::OnDestroy() {
    // Makes cached child lists that may point here rebuild on their next use.
    ++s_version;
    m_graphic = nullptr;
    m_group = nullptr;
    m_fitter = nullptr;
    m_canvas = nullptr;
}

RectTransform& EnsureRectTransform(SceneObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        return *rect;
    }
    return object.AddComponent<RectTransform>();
}

}  // namespace engine::ui
