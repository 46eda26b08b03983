/*
 * Reads the level number from the LevelManager instance, asking anew on each call.
 */
#include "game/generation/LevelNumber.h"

#include "game/level/LevelManager.h"

namespace Devavuzavez::Core {

int CurrentLevelNumber() {
    const LevelManager* manager = LevelManager::Instance();
    return manager ? manager->Level() : 1;
}

}  // namespace Devavuzavez::Core
