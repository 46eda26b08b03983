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

InputManager* InputManager::Instance() {
    engine::World* world = engine::World::Current();
    return world ? world->FindObjectOfType<InputManager>() : nullptr;
}

::InputPanel* InputManager::InputPanel() {
    if (!_inputPanel) {
        _inputPanel = GetWorld().FindObjectOfType<::InputPanel>();
    }
    return _inputPanel.Get();
}

void InputManager::OnEnable() {
    OnInputStart.Add(this, &InputManager::HandleInputStart);
    OnInputEnd.Add(this, &InputManager::HandleInputEnd);
}

void InputManager::OnDisable() {
    // No search here: during teardown the panel may already be gone.
    if (::InputPanel* panel = _inputPanel.Get()) {
        panel->OnInputStart.Remove(this, &InputManager::HandleInputStart);
        panel->OnInputEnd.Remove(this, &InputManager::HandleInputEnd);
    }
}

void InputManager::HandleInputStart(glm::vec2 /*position*/) {
    _hasInputStarted = true;
}

void InputManager::HandleInputEnd(glm::vec2 /*position*/) {
    _hasInputStarted = false;
}
