/*
 * Keeps a number within its bounds and shows it by moving anchors or an image's fill. Pointer
 * presses and drags both become a fraction along the track, which passes through
 * SetNormalizedValue to SetValue, the one place that raises onValueChanged. UpdateVisuals then
 * turns the stored value back into a fraction for the fill and the handle.
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Sorts the bounds first, because std::clamp needs the low one not to exceed the high one.
float Slider::Clamp(float value) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    value = Clamp(value);
    if (value == m_value) {
        // The bounds and direction are public fields and may have changed, so the visuals are
        // refreshed even when the value has not.
        UpdateVisuals();
        return;
    }
    m_value = value;
    UpdateVisuals();
    // Raised last, so handlers see the new value and visuals.
    onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = Clamp(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // Avoids dividing by zero. Swapped bounds still work: from 10 down to 0, a value of 2.5 gives
    // -7.5 / -10 = 0.75.
    if (maxValue == minValue) {
        return 0.0f;
    }
    return std::clamp((m_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::OnEnable() {
    m_value = Clamp(m_value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        auto* image = fill->GetComponent<Image>();
        if (image && image->Type() == ImageType::Filled) {
            image->SetFillAmount(t);
        } else {
            glm::vec2 min{0.0f};
            glm::vec2 max{1.0f};
            if (reversed) {
                // Reversed, the fill grows from the far end: t = 0.25 covers 0.75 to 1.
                min[axis] = 1.0f - t;
            } else {
                max[axis] = t;
            }
            fill->SetAnchors(min, max);
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
        // Both anchors meet at one point along the axis, so the handle keeps its own length there
        // and stretches only across the track.
        min[axis] = max[axis] = reversed ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (!IsInteractable()) {
        return;
    }
    // Measure along the area the fill moves in: the fill's parent, else the slider itself.
    RectTransform* area = GetComponent<RectTransform>();
    if (RectTransform* fill = fillRect.Get()) {
        if (Transform* parent = fill->GetTransform().Parent()) {
            if (auto* parentRect = parent->GetSceneObject().GetComponent<RectTransform>()) {
                area = parentRect;
            }
        }
    }
    Canvas* canvas = FindInParents<Canvas>();
    if (!area || !canvas) {
        return;
    }
    glm::vec3 corners[4];
    area->GetWorldCorners(corners);
    // The pointer and the area's corners are both brought into the canvas's space before they are
    // compared.
    const glm::vec2 local = canvas->ScreenToCanvas(data.position);
    const glm::vec2 canvasMin = glm::vec2(canvas->GetTransform().InverseTransformPoint(corners[0]));
    const glm::vec2 canvasMax = glm::vec2(canvas->GetTransform().InverseTransformPoint(corners[2]));
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float span = canvasMax[axis] - canvasMin[axis];
    if (std::abs(span) < 1e-6f) {
        return;
    }
    // A pointer dragged past either end gives that end's value.
    float t = std::clamp((local[axis] - canvasMin[axis]) / span, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    SetFromPointer(data);
}

void Slider::OnDrag(const PointerEventData& data) {
    SetFromPointer(data);
}

}  // namespace engine::ui
