/*
 * Passes the level manager's win event on to the effects manager while enabled, skipping a manager
 * that has no instance; OnDisable must remove the same object and method that OnEnable added.
 */
#include "game/effects/LevelWinConfetti.h"

#include "game/level/LevelManager.h"

using Devavuzavez::Core::LevelManager;

void LevelWinConfetti::OnEnable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelWin.Add(this, &LevelWinConfetti::PlayConfetti);
    }
}

void LevelWinConfetti::OnDisable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelWin.Remove(this, &LevelWinConfetti::PlayConfetti);
    }
}

void LevelWinConfetti::PlayConfetti() {
    if (EffectsManager* effects = EffectsManager::Instance()) {
        effects->PlayConfetti(confettiType);
    }
}
