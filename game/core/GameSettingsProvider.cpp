/*
 * Runs the base's singleton step, then points the root asset at itself for GetSettings.
 */
#include "game/core/GameSettingsProvider.h"

namespace Devavuzavez::Core {

void GameSettingsProvider::Awake() {
    SceneSingleton<GameSettingsProvider>::Awake();
    if (settings) {
        settings->Init(settings.get());
    }
}

}  // namespace Devavuzavez::Core
