#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, shown by a fill rectangle (stretched by its anchors,
// or, when it holds a filled Image, by that image's fill amount) and a handle. Pressing or
// dragging on the slider sets the value from the pointer when interactable.
//   slider.fillRect = &fill.GetRectTransform();  slider.SetValue(0.75f);
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float Value() const { return m_value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    float Clamp(float value) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);

    float m_value = 0.0f;
};

}  // namespace engine::ui
