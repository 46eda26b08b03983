/*
 * Connects the level manager's events to the building and clearing of levels while the component
 * is enabled. On completion the level manager raises the complete event, then changes the level
 * number if an advance is pending, then raises the init event, so the old level is cleared before
 * the next one is built.
 */
#include "game/level/LevelController.h"

#include "game/generation/LevelFlow.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/level/LevelManager.h"

namespace Devavuzavez::Core {

void LevelController::OnEnable() {
    LevelManager* manager = LevelManager::Instance();
    // Without a level manager at this moment nothing is subscribed, and this class does not try
    // again until it is next enabled.
    if (!manager) {
        return;
    }
    manager->OnLevelInit.Add(this, &LevelController::OnLevelInit);
    manager->OnLevelAwake.Add(this, &LevelController::OnLevelAwake);
    manager->OnLevelStart.Add(this, &LevelController::OnLevelStart);
    manager->OnLevelWin.Add(this, &LevelController::OnLevelWin);
    manager->OnLevelLose.Add(this, &LevelController::OnLevelLose);
    manager->OnLevelComplete.Add(this, &LevelController::OnLevelComplete);
}

void LevelController::OnDisable() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) {
        return;
    }
    // Must mirror the list in OnEnable, so that a disabled controller no longer builds or clears
    // levels.
    manager->OnLevelInit.Remove(this, &LevelController::OnLevelInit);
    manager->OnLevelAwake.Remove(this, &LevelController::OnLevelAwake);
    manager->OnLevelStart.Remove(this, &LevelController::OnLevelStart);
    manager->OnLevelWin.Remove(this, &LevelController::OnLevelWin);
    manager->OnLevelLose.Remove(this, &LevelController::OnLevelLose);
    manager->OnLevelComplete.Remove(this, &LevelController::OnLevelComplete);
}

void LevelController::OnLevelInit() {
    BuildCurrentLevel(LevelGenerationManager::Instance());
}

void LevelController::OnLevelComplete() {
    ClearBuiltLevels(LevelGenerationManager::Instance());
}

}  // namespace Devavuzavez::Core
