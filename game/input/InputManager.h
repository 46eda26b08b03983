#pragma once
#include "engine/core/Handle.h"
#include "game/core/SceneSingleton.h"
#include "game/input/InputPanel.h"

#include <functional>

class InputManager;

// An event of the input manager: adding or removing a listener adds it to or removes it from
// the event of the same name on the scene's input panel; without a panel nothing happens.
template <class PanelEvent, class... Args>
class InputManagerEvent {
public:
    using Function = std::function<void(Args...)>;

    InputManagerEvent(InputManager& owner, PanelEvent InputPanel::*member)
        : m_owner(owner), m_member(member) {}

    template <class T>
    void Add(T* object, void (T::*method)(Args...));
    template <class T>
    void Remove(T* object, void (T::*method)(Args...));
    // A free listener; the id (0 without a panel) removes it again.
    uint64_t Add(Function function);
    void Remove(uint64_t id);

private:
    PanelEvent* Target() const;

    InputManager& m_owner;
    PanelEvent InputPanel::*m_member;
};

using InputManagerPositionEvent = InputManagerEvent<InputEvent, glm::vec2>;
using InputManagerSwipeEvent = InputManagerEvent<InputSwipeEvent, glm::vec2, SwipeDirection>;

// The game's way to touch input: it owns no events of its own and relays every subscription to
// the scene's InputPanel, which it finds by itself. It also tracks whether a press is under way.
//   InputManager::Instance()->OnInputStart.Add(this, &PlayerRider::HandleInputStart);
//
// The panel usually sits on a canvas that becomes active after the manager is enabled, so the
// manager's own start and end listeners go onto whichever panel it finds while enabled: at its
// first frame at the latest, and again on a panel that replaces a destroyed one.
class InputManager : public Devavuzavez::Core::SceneSingleton<InputManager> {
public:
    InputManager();

    // The scene's panel: the cached one while it lives, else the first active one now loaded.
    ::InputPanel* InputPanel();
    bool HasInputStarted() const { return _hasInputStarted; }

    InputManagerPositionEvent OnTap;
    InputManagerPositionEvent OnInputStart;
    InputManagerPositionEvent OnInputEnd;
    InputManagerPositionEvent OnInputMove;
    InputManagerPositionEvent OnInputMovePosition;
    InputManagerSwipeEvent OnSwipe;
    InputManagerPositionEvent OnSwipeCompleteWithPointerUp;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    template <class, class...>
    friend class InputManagerEvent;

    void HandleInputStart(glm::vec2 position);
    void HandleInputEnd(glm::vec2 position);
    void Attach(::InputPanel& panel);

    engine::Handle<::InputPanel> _inputPanel;
    // The panel that carries the manager's own listeners, if any.
    engine::Handle<::InputPanel> m_attachedTo;
    bool _hasInputStarted = false;
};

template <class PanelEvent, class... Args>
PanelEvent* InputManagerEvent<PanelEvent, Args...>::Target() const {
    ::InputPanel* panel = m_owner.InputPanel();
    return panel ? &(panel->*m_member) : nullptr;
}

template <class PanelEvent, class... Args>
template <class T>
void InputManagerEvent<PanelEvent, Args...>::Add(T* object, void (T::*method)(Args...)) {
    if (PanelEvent* target = Target()) {
        target->Add(object, method);
    }
}

template <class PanelEvent, class... Args>
template <class T>
void InputManagerEvent<PanelEvent, Args...>::Remove(T* object, void (T::*method)(Args...)) {
    if (PanelEvent* target = Target()) {
        target->Remove(object, method);
    }
}

template <class PanelEvent, class... Args>
uint64_t InputManagerEvent<PanelEvent, Args...>::Add(Function function) {
    PanelEvent* target = Target();
    return target ? target->Add(std::move(function)) : 0;
}

template <class PanelEvent, class... Args>
void InputManagerEvent<PanelEvent, Args...>::Remove(uint64_t id) {
    if (PanelEvent* target = Target(); target && id != 0) {
        target->Remove(id);
    }
}
