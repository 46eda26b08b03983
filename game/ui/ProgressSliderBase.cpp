/*
 * Ties the virtual Initialize to the level initialisation event while the slider is enabled, so a
 * derived slider gets its reset by overriding that one method.
 */
#include "game/ui/ProgressSliderBase.h"

#include "game/level/LevelManager.h"

namespace Devavuzavez::Core {

void ProgressSliderBase::OnEnable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelInit.Add(this, &ProgressSliderBase::Initialize);
    }
}

void ProgressSliderBase::OnDisable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelInit.Remove(this, &ProgressSliderBase::Initialize);
    }
}

}  // namespace Devavuzavez::Core
