#pragma once
#include "engine/core/Core.h"

namespace Devavuzavez::Core {

// The current level number, saved between runs under "Level" in the settings store, and the
// progress through the current level (not saved). Owned by the level manager.
class LevelTracker {
public:
    static constexpr const char* LEVEL_SETTINGS_KEY = "Level";

    // Loads the saved level number (1 when none is saved) without any event; a saved number
    // below 1 is reported and replaced by 1.
    void Initialize();

    int Level() const { return level; }
    // Ignores values below 1; otherwise stores, saves and raises OnLevelChange, also when
    // the value did not change.
    void SetLevel(int value);
    // Saves `value` as the level the next run starts at, leaving the current level and its
    // listeners alone (a won level whose advance is still to be confirmed). Below 1: ignored.
    void SaveForNextRun(int value);

    float Progress() const { return progress; }
    // Clamps to [0, 1] and raises OnProgressChange, also when the value did not change.
    void SetProgress(float value);

    engine::Event<> OnLevelChange;
    engine::Event<> OnProgressChange;

private:
    static constexpr int DEFAULT_LEVEL = 1;

    int level = DEFAULT_LEVEL;
    float progress = 0.0f;
};

}  // namespace Devavuzavez::Core
