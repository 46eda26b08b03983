/*
 * Turns a press into a stream of events. Pointer down stores the start point and opens the press,
 * Update then sends the moves and tests for a swipe, and pointer up closes the press with a tap or
 * a swipe completion. isSwipeDetected carries the outcome from Update to pointer up. The built-in
 * finger raises start, move and end on the same events but keeps its own state, so Update does not
 * act on it.
 */
#include "game/input/InputPanel.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"

#include <glm/geometric.hpp>

#include <cmath>

glm::vec2 InputPanel::GetCurrentInputScreenPosition() const {
    const engine::InputSystem& input = engine::InputSystem::Of(GetWorld());
    const int count = input.TouchCount();
    if (count > 0) {
        for (int i = 0; i < count; ++i) {
            if (input.GetTouch(i).fingerId == fingerId) {
                return input.GetTouch(i).position;
            }
        }
        return input.GetTouch(0).position;
    }
    return input.MousePosition();
}

glm::vec2 InputPanel::GetCurrentInputDpiPosition() const {
    return GetCurrentInputScreenPosition() / engine::Screen::Of(GetWorld()).Dpi();
}

void InputPanel::OnPointerDown(const engine::ui::PointerEventData& /*eventData*/) {
    OnInputStart.Invoke(GetCurrentInputDpiPosition());
    startingInputPosition = GetCurrentInputDpiPosition();
    previousInputPosition = startingInputPosition;
    isInputActive = true;
    isSwipeDetected = false;
}

void InputPanel::OnPointerUp(const engine::ui::PointerEventData& /*eventData*/) {
    isInputActive = false;
    OnInputEnd.Invoke(GetCurrentInputDpiPosition());
    if (isSwipeDetected) {
        // previousInputPosition is the point of the last Update. A swipe brought back near its
        // start ends with neither event: with swipeDistance 0.1, out to 0.3 and back to 0.05 gives
        // no completion and no tap.
        if (glm::length(previousInputPosition - startingInputPosition) > swipeDistance) {
            OnSwipeCompleteWithPointerUp.Invoke(GetCurrentInputScreenPosition());
        }
        return;
    }
    OnTap.Invoke(GetCurrentInputScreenPosition());
}

void InputPanel::PressBuiltInFinger(glm::vec2 position) {
    if (m_builtInFingerDown) {
        return;
    }
    m_builtInFingerDown = true;
    m_builtInFingerAt = position;
    OnInputStart.Invoke(position);
}

void InputPanel::DragBuiltInFinger(glm::vec2 delta) {
    if (!m_builtInFingerDown) {
        return;
    }
    m_builtInFingerAt += delta;
    OnInputMove.Invoke(delta);
    OnInputMovePosition.Invoke(m_builtInFingerAt);
}

void InputPanel::LiftBuiltInFinger() {
    if (!m_builtInFingerDown) {
        return;
    }
    m_builtInFingerDown = false;
    OnInputEnd.Invoke(m_builtInFingerAt);
}

void InputPanel::Update() {
    if (!isInputActive) {
        return;
    }
    const glm::vec2 position = GetCurrentInputDpiPosition();
    const glm::vec2 delta = position - previousInputPosition;
    // Stored before the events because CheckSwipe reads it as the current position.
    previousInputPosition = position;
    OnInputMove.Invoke(delta);
    OnInputMovePosition.Invoke(position);
    CheckSwipe();
}

void InputPanel::CheckSwipe() {
    if (isSwipeDetected) {
        return;
    }
    const glm::vec2 d = previousInputPosition - startingInputPosition;
    // Negated so that a NaN length counts as no swipe.
    if (!(glm::length(d) > swipeDistance)) {
        return;
    }
    // Set before the events: a press gives at most one swipe, whatever its direction.
    isSwipeDetected = true;
    const float s = swipeDistance;
    SwipeDirection direction = SwipeDirection::Undefined;
    // The longer axis decides, and a tie goes to the horizontal. The length can pass while neither
    // axis does: (0.08, 0.07) is about 0.106 long, above 0.1, yet stays Undefined.
    if (std::abs(d.x) >= std::abs(d.y)) {
        if (d.x >= s) {
            direction = SwipeDirection::Right;
        } else if (d.x < -s) {
            direction = SwipeDirection::Left;
        }
    } else {
        if (d.y >= s) {
            direction = SwipeDirection::Up;
        } else if (d.y < -s) {
            direction = SwipeDirection::Down;
        }
    }
    OnSwipe.Invoke(GetCurrentInputScreenPosition(), direction);
    // The per-direction events follow the swipe they name; an undefined one raises none.
    switch (direction) {
        case SwipeDirection::Left:
            OnSwipeLeft.Invoke();
            break;
        case SwipeDirection::Right:
            OnSwipeRight.Invoke();
            break;
        case SwipeDirection::Up:
            OnSwipeUp.Invoke();
            break;
        case SwipeDirection::Down:
            OnSwipeDown.Invoke();
            break;
        case SwipeDirection::Undefined:
            break;
    }
}
