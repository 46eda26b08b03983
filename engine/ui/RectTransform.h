#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;

// An axis-aligned rectangle in a rectangle's own space (origin at its pivot, y up).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
               point.y <= min.y + size.y;
    }
    friend bool operator==(const Rect& a, const Rect& b) {
        return a.min == b.min && a.size == b.size;
    }
};

enum class Axis { Horizontal, Vertical };

// The layout of a UI element inside its parent rectangle. Anchors are fractions of the parent
// rectangle; the pivot is a fraction of this rectangle; anchored position is the pivot's offset
// from the anchor reference point; size delta is the size beyond the anchors' span.
//   rect.SetAnchors({0.5f, 1}, {0.5f, 1});  rect.SetPivot({0.5f, 1});
//   rect.SetPositionFromAnchor({0, -120});     rect.SetSizeBeyondAnchors({600, 160});
// The canvas lays rectangles out once per frame and writes each one's pivot position (relative
// to its parent's pivot) into the transform's local x and y, so transform positions of UI
// elements on a screen canvas are screen pixels. Local scale and rotation are honoured. A
// plain object (no rectangle) inside a canvas hands its parent's rectangle to its children.
class RectTransform : public Component {
public:
    const glm::vec2& AnchorMin() const { return m_anchorMin; }
    const glm::vec2& AnchorMax() const { return m_anchorMax; }
    const glm::vec2& Pivot() const { return m_pivot; }
    const glm::vec2& PositionFromAnchor() const { return m_positionFromAnchor; }
    const glm::vec2& SizeBeyondAnchors() const { return m_sizeBeyondAnchors; }
    void SetAnchorMin(glm::vec2 value) { m_anchorMin = value; }
    void SetAnchorMax(glm::vec2 value) { m_anchorMax = value; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        m_anchorMin = min;
        m_anchorMax = max;
    }
    void SetPivot(glm::vec2 value) { m_pivot = value; }
    void SetPositionFromAnchor(glm::vec2 value) { m_positionFromAnchor = value; }
    void SetSizeBeyondAnchors(glm::vec2 value) { m_sizeBeyondAnchors = value; }

    // Offsets of the lower-left and upper-right corners from their anchors.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    // Makes the rectangle this wide (or tall) whatever its anchors, keeping the pivot in place.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle as last laid out, in its own space; LayoutNow() refreshes it at once.
    const Rect& GetRect() const { return m_rect; }
    // The rectangle as the current anchors and size say, in the parent as last laid out
    // (what the next layout will give unless the parent changes).
    Rect CurrentRect() const;
    // The rectangle for a parent rectangle of the given size (pure, no side effects).
    Rect ComputeRect(glm::vec2 parentSize) const;
    // The pivot's position in the parent's space (origin at the parent's pivot).
    glm::vec2 ComputeLocalPosition(const Rect& parentRect) const;
    // Lays out this element's canvas now (normally done once per frame).
    void LayoutNow();

    // Corners in world space (screen pixels with z = 0 on a screen canvas), counter-clockwise
    // from the lower-left.
    void GetWorldCorners(glm::vec3 corners[4]) const;

    // The UI parts on the same object (set by them when they are enabled).
    Graphic* GetGraphic() const { return m_graphic; }
    CanvasGroup* GetGroup() const { return m_group; }
    // Whether every group above allowed interaction at the last layout.
    bool GroupsAllowInteraction() const { return m_groupsInteractable; }

    RectTransform() { ++s_version; }
    ~RectTransform() override { ++s_version; }
    void OnDestroy() override;

    // The children of this object with their rectangles (null for a child without one),
    // cached until the children or the set of rectangles change.
    struct ChildLink {
        Transform* transform;
        RectTransform* rect;
    };
    const std::vector<ChildLink>& ChildRects();

private:
    friend class Graphic;
    friend class CanvasGroup;
    friend class ContentSizeFitter;
    friend class Canvas;
    friend class UISystem;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_positionFromAnchor{0.0f};
    glm::vec2 m_sizeBeyondAnchors{100.0f};

    Rect m_rect;
    Graphic* m_graphic = nullptr;
    CanvasGroup* m_group = nullptr;
    ContentSizeFitter* m_fitter = nullptr;
    Canvas* m_canvas = nullptr;
    bool m_groupsInteractable = true;
    std::vector<ChildLink> m_children;
    uint64_t m_childrenVersion = 0;
    // Moves on whenever a rectangle is made or destroyed anywhere.
    static inline uint64_t s_version = 1;
};

// Finds the rectangle of an object, adding one when it has none.
RectTransform& EnsureRectTransform(SceneObject& object);

}  // namespace engine::ui
