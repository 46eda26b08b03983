/*
 * Listens for the start of input while the panel is enabled and passes it to the level manager as
 * a request to start the level. The position is ignored, so a touch anywhere counts.
 */
#include "game/ui/StartPanel.h"

#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"

namespace Devavuzavez::Core {

void StartPanel::OnEnable() {
    if (InputManager* input = InputManager::Instance()) {
        input->OnInputStart.Add(this, &StartPanel::OnInputStart);
    }
}

void StartPanel::OnDisable() {
    if (InputManager* input = InputManager::Instance()) {
        input->OnInputStart.Remove(this, &StartPanel::OnInputStart);
    }
}

void StartPanel::OnInputStart(glm::vec2 /*position*/) {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->StartLevel();
    }
}

}  // namespace Devavuzavez::Core
