#include "game/level/LevelTracker.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

#include <cmath>

namespace Devavuzavez::Core {

void LevelTracker::Initialize() {
    level = engine::Prefs::GetInt(LEVEL_SETTINGS_KEY, DEFAULT_LEVEL);
    // Levels start at 1: a smaller saved number (written by something else) would show a
    // level without a template, for ever. Replaced once, so the warning is not repeated.
    if (level < 1) {
        engine::Log::Warning("Saved level {} is not a level; starting at level 1 instead", level);
        level = 1;
        engine::Prefs::SetInt(LEVEL_SETTINGS_KEY, level);
    }
}

void LevelTracker::SetLevel(int value) {
    if (value < 1) {
        return;
    }
    level = value;
    engine::Prefs::SetInt(LEVEL_SETTINGS_KEY, value);
    OnLevelChange.Invoke();
}

void LevelTracker::SaveForNextRun(int value) {
    if (value >= 1) {
        engine::Prefs::SetInt(LEVEL_SETTINGS_KEY, value);
    }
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
