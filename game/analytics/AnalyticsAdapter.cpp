/*
 * Turns level events into analytics reports. While enabled it listens to the level manager: a
 * start stores the game time, and a win or loss measures against that time. Both fill the one
 * shared parameter set and pass it to Send.
 */
#include "game/analytics/AnalyticsAdapter.h"

#include "game/level/LevelManager.h"

#include <cfenv>
#include <cmath>

using Devavuzavez::Core::LevelManager;

void AnalyticsAdapter::OnEnable() {
    LevelManager* manager = LevelManager::Instance();
    if (manager == nullptr) {
        return;
    }
    manager->OnLevelStart.Add(this, &AnalyticsAdapter::ReportLevelStart);
    manager->OnLevelWin.Add(this, &AnalyticsAdapter::WinLevel);
    manager->OnLevelLose.Add(this, &AnalyticsAdapter::LoseLevel);
}

void AnalyticsAdapter::OnDisable() {
    LevelManager* manager = LevelManager::Instance();
    if (manager == nullptr) {
        return;
    }
    manager->OnLevelStart.Remove(this, &AnalyticsAdapter::ReportLevelStart);
    manager->OnLevelWin.Remove(this, &AnalyticsAdapter::WinLevel);
    manager->OnLevelLose.Remove(this, &AnalyticsAdapter::LoseLevel);
}

// A start at 12.25 and an end at 75.9 give 75 - 12.25 = 62.75.
float AnalyticsAdapter::LevelTime(double gameTimeNow, float startTimeInSeconds) {
    // Only the current time is truncated, so the value carries the start's fraction.
    return static_cast<float>(std::trunc(gameTimeNow)) - startTimeInSeconds;
}

int AnalyticsAdapter::ProgressPercent(float progress) {
    const float percent = progress * 100.0f;
    // Converting NaN or infinity to int is undefined, so they count as 0.
    if (!std::isfinite(percent)) {
        return 0;
    }
    // Banker's rounding whatever rounding mode the process is in.
    const float floor = std::floor(percent);
    const float fraction = percent - floor;
    int rounded = static_cast<int>(floor);
    // 0.125 gives 12.5, and 12 is even, so it stays 12; 0.375 gives 37.5, and 37 is odd, so it
    // becomes 38. Comparing with != 0 also catches negative odd numbers, whose remainder is -1.
    if (fraction > 0.5f || (fraction == 0.5f && rounded % 2 != 0)) {
        ++rounded;
    }
    return rounded;
}

void AnalyticsAdapter::ReportLevelStart() {
    startTimeInSeconds = static_cast<float>(engine::Time::GameTime());
    // Otherwise the result, time and progress of the previous finish would go out with this start.
    eventParameters.Clear();
    LevelManager* manager = LevelManager::Instance();
    eventParameters.Set("level", manager ? manager->Level() : 0);
    Send("level_start");
}

void AnalyticsAdapter::ReportLevelFinish(bool win) {
    // Without a manager the event is still sent, with level and progress 0.
    LevelManager* manager = LevelManager::Instance();
    eventParameters.Clear();
    eventParameters.Set("level", manager ? manager->Level() : 0);
    eventParameters.Set("result", win ? "win" : "lose");
    eventParameters.Set("time", LevelTime(engine::Time::GameTime(), startTimeInSeconds));
    eventParameters.Set("progress", ProgressPercent(manager ? manager->Progress() : 0.0f));
    Send("level_finish");
}

void AnalyticsAdapter::Send(const char* eventName) {
    engine::Analytics& analytics = engine::Analytics::Instance();
    analytics.ReportEvent(eventName, eventParameters);
    analytics.SendEvents();
}
