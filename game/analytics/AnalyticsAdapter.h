#pragma once
#include "engine/data/TypeBuilder.h"
#include "engine/platform/Analytics.h"
#include "game/core/SceneSingleton.h"

// Reports the start and the end of every level to the analytics SDK: "level_start" with
// "level", and "level_finish" with "level", "result" ("win"/"lose"), "time" (seconds of game
// time) and "progress" (whole percent). Listens to the level manager while enabled.
class AnalyticsAdapter : public Devavuzavez::Core::SceneSingleton<AnalyticsAdapter> {
public:
    void ReportLevelStart();
    void ReportLevelFinish(bool win);
    void WinLevel() { ReportLevelFinish(true); }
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
};
