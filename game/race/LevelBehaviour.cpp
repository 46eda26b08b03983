/*
 * Listens to the level manager while enabled and keeps the finishing order. Winning and losing
 * both lead to OnLevelEnd, which raises the finish camera's priority.
 */
#include "game/race/LevelBehaviour.h"

using Devavuzavez::Core::LevelManager;

// Appends the rider, then searches from the front, so a rider entering again gets its first seat:
// after A, B, A the last call returns 1.
int LevelBehaviour::OnFinish(BaseCharacterBehaviour& player) {
    finalSeats.emplace_back(&player);
    for (size_t i = 0; i < finalSeats.size(); ++i) {
        if (finalSeats[i].Get() == &player) {
            return static_cast<int>(i) + 1;
        }
    }
    return static_cast<int>(finalSeats.size());
}

bool LevelBehaviour::CheckLevelState(LevelStateType state) const {
    // With no manager the answer is false for every state.
    const LevelManager* manager = LevelManager::Instance();
    return manager && manager->LevelState() == state;
}

void LevelBehaviour::OnLevelEnd() {
    if (engine::VirtualCamera* camera = finishCamera.Get()) {
        camera->priority = kFinishCameraPriority;
    }
}

void LevelBehaviour::OnEnable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelStart.Add(this, &LevelBehaviour::OnLevelStart);
        manager->OnLevelWin.Add(this, &LevelBehaviour::OnLevelEnd);
        manager->OnLevelLose.Add(this, &LevelBehaviour::OnLevelEnd);
    }
}

void LevelBehaviour::OnDisable() {
    // At shutdown the manager may be gone already.
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelStart.Remove(this, &LevelBehaviour::OnLevelStart);
        manager->OnLevelWin.Remove(this, &LevelBehaviour::OnLevelEnd);
        manager->OnLevelLose.Remove(this, &LevelBehaviour::OnLevelEnd);
    }
}
