#include "game/level/LevelTracker.h"

#include "engine/storage/Prefs.h"

#include <cmath>

namespace Devavuzavez::Core {

void LevelTracker::Initialize() {
    level = engine::Prefs::GetInt(LEVEL_SETTINGS_KEY, DEFAULT_LEVEL);
}

void LevelTracker::SetLevel(int value) {
    if (value < 1) {
        return;
    }
    level = value;
    engine::Prefs::SetInt(LEVEL_SETTINGS_KEY, value);
    OnLevelChange.Invoke();
}

void LevelTracker::SetProgress(float value) {
    // NaN would pass any clamp and reach every progress display.
    if (std::isnan(value)) {
        value = 0.0f;
    }
    progress = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    OnProgressChange.Invoke();
}

}  // namespace Devavuzavez::Core
