#pragma once
#include "engine/data/TypeBuilder.h"
#include "engine/platform/Analytics.h"
#include "game/core/SceneSingleton.h"

// Reports the start and the end of every level to the analytics SDK: "level_start" with
// "level", and "level_finish" with "level", "result" ("win"/"lose"), "time" (seconds of game
// time) and "progress" (whole percent). Listens to the level manager while enabled.
//
// A won level's line never reaches the disk ahead of the level's saved advance, and is not
// lost when the game dies in between: it is made before the advance is saved and kept in the
// settings store under "UnsentLevelFinish" until it is in the analytics file; the next start
// sends a kept line whose advance was saved (SendUnsentLevelFinish) and drops one whose
// advance never was.
class AnalyticsAdapter : public Devavuzavez::Core::SceneSingleton<AnalyticsAdapter> {
public:
    void ReportLevelStart();
    void ReportLevelFinish(bool win);
    void WinLevel();
    // Makes the won level's line and keeps it in the store, before the advance is saved.
    void PrepareWin();
    // At start-up, with the analytics file open and before anything changes the saved level:
    // sends the line a killed run kept, when its level's advance was saved and the file does
    // not hold it yet. Returns true when a line was sent.
    static bool SendUnsentLevelFinish();

    static constexpr const char* UNSENT_FINISH_KEY = "UnsentLevelFinish";
    void LoseLevel() { ReportLevelFinish(false); }

    // "time" as reported: the current game time truncated to whole seconds, minus the start.
    static float LevelTime(double gameTimeNow, float startTimeInSeconds);
    // "progress" as reported: progress × 100 rounded to the nearest, halves to even.
    static int ProgressPercent(float progress);

    float startTimeInSeconds = 0.0f;
    engine::AnalyticsParameters eventParameters;

    // Nothing of it is scene data.
    static void Describe(engine::TypeBuilder<AnalyticsAdapter>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Send(const char* eventName);
    // Sends what is buffered; once nothing is left, the kept line is no longer needed.
    static void SendAndForgetKept();
    engine::AnalyticsParameters FinishParameters(bool win) const;

    std::string preparedWinLine;
};
