#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Devavuzavez::Effects {

// The canvas writes every rectangle's anchored position into its transform once per frame, so
// a UI element is moved through its anchored position: these keep the two in step.

// Where the canvas will lay the element out, in its parent's space.
inline glm::vec2 LaidOutLocalPosition(const engine::ui::RectTransform& rect) {
    const engine::Transform* parent = rect.GetTransform().Parent();
    const auto* parentRect =
        parent ? parent->GetSceneObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!parentRect) {
        return glm::vec2(rect.GetTransform().LocalPosition());
    }
    return rect.ComputeLocalPosition(parentRect->CurrentRect());
}

// Moves the element to a world position, as setting its transform's position would.
inline void SetWorldPosition(engine::ui::RectTransform& rect, const glm::vec3& position) {
    engine::Transform& transform = rect.GetTransform();
    const engine::Transform* parent = transform.Parent();
    const glm::vec3 local = parent ? parent->InverseTransformPoint(position) : position;
    rect.SetPositionFromAnchor(rect.PositionFromAnchor() +
                               (glm::vec2(local) - LaidOutLocalPosition(rect)));
    transform.SetLocalPosition(local);
}

// Shifts the element in its parent's space, as adding to its local position would.
inline void ShiftLocalPosition(engine::ui::RectTransform& rect, const glm::vec3& offset) {
    rect.SetPositionFromAnchor(rect.PositionFromAnchor() + glm::vec2(offset));
    engine::Transform& transform = rect.GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + offset);
}

}  // namespace Devavuzavez::Effects
