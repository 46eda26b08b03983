#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "game/input/InputEvent.h"

#include <glm/vec2.hpp>

// The single source of touch input: a screen-covering panel that turns pointer down/up and the
// pointer's position every frame into start, move, end, tap and swipe events. Others listen
// through the InputManager.
//
// Pointer down/up arrive through OnPointerDown/OnPointerUp. Until the UI event system routes
// them to the topmost element that catches pointers, the panel takes every pointer event of
// the input module (InputSystem::OnPointerDown/OnPointerUp) while it is enabled.
class InputPanel : public engine::Component {
public:
    float swipeDistance = 0.1f;  // inches
    InputEvent OnTap;
    InputEvent OnInputStart;
    InputEvent OnInputEnd;
    InputEvent OnInputMove;
    InputEvent OnInputMovePosition;
    InputSwipeEvent OnSwipe;
    InputEvent OnSwipeCompleteWithPointerUp;
    glm::vec2 startingInputPosition{0.0f};
    glm::vec2 previousInputPosition{0.0f};
    bool isInputActive = false;
    bool isSwipeDetected = false;

    // The finger the panel prefers when reading the position; it stays -1, so the first touch
    // is read.
    int fingerId = -1;
    // Per-direction swipe events, kept for scenes that wire them; the panel does not raise them.
    engine::Event<> OnSwipeLeft;
    engine::Event<> OnSwipeRight;
    engine::Event<> OnSwipeUp;
    engine::Event<> OnSwipeDown;

    // Pointer notifications; the event data is not read.
    void OnPointerDown(const engine::PointerEventData& eventData);
    void OnPointerUp(const engine::PointerEventData& eventData);

    // The first touch, or the mouse when no finger is on the screen; pixels from the bottom-left.
    glm::vec2 GetCurrentInputScreenPosition() const;
    // The same in inches: pixels divided by the screen density (160 dpi when it reports none).
    glm::vec2 GetCurrentInputDpiPosition() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void CheckSwipe();
};
