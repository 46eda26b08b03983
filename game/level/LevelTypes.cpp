/*
 * Describes LevelManager and TimeCounter to the engine's type system: the fields a scene file may
 * set, with their limits, and the methods scene events may call by name.
 */
#include "game/level/LevelTypes.h"

#include "engine/data/Data.h"
#include "game/level/LevelManager.h"
#include "game/level/TimeCounter.h"
#include "game/ui/TextFormat.h"

using Devavuzavez::Core::LevelManager;
using Devavuzavez::Core::TimeCounter;

void RegisterLevelTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the registrations, so a nested call would return at once.
    registered = true;
    engine::RegisterComponent<LevelManager>(
        "LevelManager", [](engine::TypeBuilder<LevelManager>& t) {
            // The quoted names are what scene files refer to; renaming one breaks the files that
            // use it, while the C++ member can change freely.
            t.Field("GoToNextLevelOnLevelWin", &LevelManager::GoToNextLevelOnLevelWin);
            t.Field("shouldCompleteLevelOnLevelComplete",
                    &LevelManager::shouldCompleteLevelOnLevelComplete);
            // What scene events may ask of the level.
            t.Method("StartLevel", &LevelManager::StartLevel);
            t.Method("PauseLevel", &LevelManager::PauseLevel);
            t.Method("ResumeLevel", &LevelManager::ResumeLevel);
            t.Method("WinLevel", &LevelManager::WinLevel);
            t.Method("LoseLevel", &LevelManager::LoseLevel);
            t.Method("CompleteLevel", &LevelManager::CompleteLevel);
            t.Method("RestartLevel", &LevelManager::RestartLevel);
        });
    engine::RegisterComponent<TimeCounter>("TimeCounter", [](engine::TypeBuilder<TimeCounter>& t) {
        t.Field("syncTimerWithLevelPlayBack", &TimeCounter::syncTimerWithLevelPlayBack);
        t.Field("format", &TimeCounter::format).Rule(&Devavuzavez::Core::ClockFormatRule);
        t.Field("countDown", &TimeCounter::countDown);
        // Limits the starting time to between zero and one hour.
        t.Field("defaultTimeInSeconds", &TimeCounter::defaultTimeInSeconds).Min(0.0f).Max(3600.0f);
        t.Method("ResetTimer", &TimeCounter::ResetTimer);
        // StartTimer is overloaded, so the cast picks the version without arguments.
        t.Method("StartTimer", static_cast<void (TimeCounter::*)()>(&TimeCounter::StartTimer));
        t.Method("StopTimer", &TimeCounter::StopTimer);
    });
}
