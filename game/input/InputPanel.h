#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"
#include "game/input/InputEvent.h"

#include <glm/vec2.hpp>

// Every event can also have listeners set in scene data:
//   "OnTap": { "calls": [ { "target": "Level", "component": "Door", "method": "Open" } ] }
//
// The single source of touch input: a screen-covering panel that turns pointer down/up and the
// pointer's position every frame into start, move, end, tap and swipe events. Others listen
// through the InputManager.
//
// Pointer down/up come from the UI event system: put the panel on a screen-covering graphic
// that catches pointers (a transparent Image) behind the buttons, so that a press on a button
// is the button's and a press anywhere else is the throttle:
//   auto& area = canvasChild.AddComponent<engine::ui::Image>();  area.SetAlpha(0);
//   canvasChild.AddComponent<InputPanel>();
class InputPanel : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler {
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
    // Raised right after OnSwipe, for the swipe's direction (none for an undefined one).
    engine::SceneEvent<> OnSwipeLeft;
    engine::SceneEvent<> OnSwipeRight;
    engine::SceneEvent<> OnSwipeUp;
    engine::SceneEvent<> OnSwipeDown;

    // Pointer notifications; the event data is not read.
    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

    // The first touch, or the mouse when no finger is on the screen; pixels from the bottom-left.
    glm::vec2 GetCurrentInputScreenPosition() const;
    // The same in inches: pixels divided by the screen density (160 dpi when it reports none).
    glm::vec2 GetCurrentInputDpiPosition() const;

    // The built-in player's finger, which touches no screen: it raises what a finger held on
    // the panel raises (start, moves, end, never a tap or a swipe), so that everyone who
    // listens for a finger hears it, the hint and the input manager included. Positions in
    // inches; a press while pressed and a lift while lifted do nothing.
    void PressBuiltInFinger(glm::vec2 position);
    void DragBuiltInFinger(glm::vec2 delta);
    void LiftBuiltInFinger();
    bool BuiltInFingerDown() const { return m_builtInFingerDown; }

    void Update() override;

private:
    void CheckSwipe();

    bool m_builtInFingerDown = false;
    glm::vec2 m_builtInFingerAt{0.0f};
};
