/*
 * Points each manager event at the panel event of the same name, so that subscriptions end up on
 * the panel itself. InputPanel() looks the panel up on demand, and Attach puts the manager's own
 * two listeners on it, which keep the pressed flag. m_attachedTo records which panel carries them,
 * so that OnDisable takes them off the right one.
 */
#include "game/input/InputManager.h"

#include "engine/core/World.h"

InputManager::InputManager()
    : OnTap(*this, &InputPanel::OnTap),
      OnInputStart(*this, &InputPanel::OnInputStart),
      OnInputEnd(*this, &InputPanel::OnInputEnd),
      OnInputMove(*this, &InputPanel::OnInputMove),
      OnInputMovePosition(*this, &InputPanel::OnInputMovePosition),
      OnSwipe(*this, &InputPanel::OnSwipe),
      OnSwipeCompleteWithPointerUp(*this, &InputPanel::OnSwipeCompleteWithPointerUp) {}

::InputPanel* InputManager::InputPanel() {
    if (!_inputPanel) {
        _inputPanel = GetWorld().FindObjectOfType<::InputPanel>();
        // A subscription can trigger the search while the manager is not live; its own listeners
        // then wait for OnEnable.
        if (_inputPanel && IsLive() && m_attachedTo.Get() != _inputPanel.Get()) {
            Attach(*_inputPanel);
        }
    }
    return _inputPanel.Get();
}

void InputManager::Attach(::InputPanel& panel) {
    m_attachedTo = &panel;
    panel.OnInputStart.Add(this, &InputManager::HandleInputStart);
    panel.OnInputEnd.Add(this, &InputManager::HandleInputEnd);
}

void InputManager::OnEnable() {
    // InputPanel() may have attached already on a fresh find; the comparison keeps the listeners
    // from being added twice.
    if (::InputPanel* panel = InputPanel(); panel && m_attachedTo.Get() != panel) {
        Attach(*panel);
    }
}

void InputManager::Start() {
    // The canvas with the panel may have come up after this manager was enabled.
    InputPanel();
}

void InputManager::OnDisable() {
    // No search here: during teardown the panel may already be gone.
    if (::InputPanel* panel = m_attachedTo.Get()) {
        panel->OnInputStart.Remove(this, &InputManager::HandleInputStart);
        panel->OnInputEnd.Remove(this, &InputManager::HandleInputEnd);
    }
    m_attachedTo.Reset();
}

void InputManager::HandleInputStart(glm::vec2 /*position*/) {
    _hasInputStarted = true;
}

void InputManager::HandleInputEnd(glm::vec2 /*position*/) {
    _hasInputStarted = false;
}
