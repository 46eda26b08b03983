/*
 * Turns the level manager's start, win and lose events into analytics events. A level start stamps
 * startTimeInSeconds, from which the later finish event works out its time. A win takes two steps:
 * PrepareWin encodes the line and stores a copy, then WinLevel reports that same line.
 * SendAndForgetKept deletes the copy once sending succeeds, and SendUnsentLevelFinish settles one
 * left over from an earlier run.
 */
#include "game/analytics/AnalyticsAdapter.h"

#include "game/level/LevelManager.h"

#include "engine/storage/Prefs.h"

#include <nlohmann/json.hpp>

#include <cfenv>
#include <climits>
#include <cmath>

using Devavuzavez::Core::LevelManager;

// Without a level manager nothing is subscribed, and nothing here tries again later, so the
// manager has to exist before this component is enabled.
void AnalyticsAdapter::OnEnable() {
    LevelManager* manager = LevelManager::Instance();
    if (manager == nullptr) {
        return;
    }
    manager->OnLevelStart.Add(this, &AnalyticsAdapter::ReportLevelStart);
    manager->OnLevelWinSaving.Add(this, &AnalyticsAdapter::PrepareWin);
    manager->OnLevelWin.Add(this, &AnalyticsAdapter::WinLevel);
    manager->OnLevelLose.Add(this, &AnalyticsAdapter::LoseLevel);
}

// Must mirror OnEnable: a subscription added there and not removed here would stay with the
// manager.
void AnalyticsAdapter::OnDisable() {
    LevelManager* manager = LevelManager::Instance();
    if (manager == nullptr) {
        return;
    }
    manager->OnLevelStart.Remove(this, &AnalyticsAdapter::ReportLevelStart);
    manager->OnLevelWinSaving.Remove(this, &AnalyticsAdapter::PrepareWin);
    manager->OnLevelWin.Remove(this, &AnalyticsAdapter::WinLevel);
    manager->OnLevelLose.Remove(this, &AnalyticsAdapter::LoseLevel);
}

// A start at 10.25 and a current time of 75.9 give 75 - 10.25 = 64.75. A level that ends within
// the second it began in can give a negative time: 10 - 10.5 = -0.5.
float AnalyticsAdapter::LevelTime(double gameTimeNow, float startTimeInSeconds) {
    // Only the current time is truncated, so the value carries the start's fraction.
    return static_cast<float>(std::trunc(gameTimeNow)) - startTimeInSeconds;
}

// 0.125 gives 12.5 and rounds to the even 12, while 0.375 gives 37.5 and rounds up to 38. Infinite
// and NaN input gives 0, since converting those to int is undefined.
int AnalyticsAdapter::ProgressPercent(float progress) {
    const float percent = progress * 100.0f;
    if (!std::isfinite(percent)) {
        return 0;
    }
    // Banker's rounding whatever rounding mode the process is in.
    const float floor = std::floor(percent);
    const float fraction = percent - floor;
    int rounded = static_cast<int>(floor);
    if (fraction > 0.5f || (fraction == 0.5f && rounded % 2 != 0)) {
        ++rounded;
    }
    return rounded;
}

void AnalyticsAdapter::ReportLevelStart() {
    startTimeInSeconds = static_cast<float>(engine::Time::GameTime());
    eventParameters.Clear();
    LevelManager* manager = LevelManager::Instance();
    eventParameters.Set("level", manager ? manager->Level() : 0);
    Send("level_start");
}

engine::AnalyticsParameters AnalyticsAdapter::FinishParameters(bool win) const {
    LevelManager* manager = LevelManager::Instance();
    engine::AnalyticsParameters parameters;
    parameters.Set("level", manager ? manager->Level() : 0);
    parameters.Set("result", win ? "win" : "lose");
    parameters.Set("time", LevelTime(engine::Time::GameTime(), startTimeInSeconds));
    parameters.Set("progress", ProgressPercent(manager ? manager->Progress() : 0.0f));
    return parameters;
}

void AnalyticsAdapter::ReportLevelFinish(bool win) {
    eventParameters = FinishParameters(win);
    Send("level_finish");
}

void AnalyticsAdapter::PrepareWin() {
    eventParameters = FinishParameters(true);
    engine::Analytics& analytics = engine::Analytics::Instance();
    // The line is encoded once and reused as it is, because SendUnsentLevelFinish looks for this
    // exact text in what was sent. Encoding it again later would give it another time.
    preparedWinLine =
        engine::Analytics::EncodeEvent("level_finish", eventParameters, analytics.Now());
    engine::Prefs::SetString(UNSENT_FINISH_KEY, preparedWinLine);
}

void AnalyticsAdapter::WinLevel() {
    if (preparedWinLine.empty()) {
        ReportLevelFinish(true);  // a win that saves no advance has nothing to keep
        return;
    }
    engine::Analytics::Instance().ReportEncodedEvent(preparedWinLine);
    preparedWinLine.clear();
    SendAndForgetKept();
}

void AnalyticsAdapter::Send(const char* eventName) {
    engine::Analytics& analytics = engine::Analytics::Instance();
    analytics.ReportEvent(eventName, eventParameters);
    SendAndForgetKept();
}

void AnalyticsAdapter::SendAndForgetKept() {
    engine::Analytics& analytics = engine::Analytics::Instance();
    // The copy is deleted only after SendEvents succeeds; otherwise it stays for a later attempt.
    if (analytics.SendEvents() && engine::Prefs::HasKey(UNSENT_FINISH_KEY)) {
        engine::Prefs::DeleteKey(UNSENT_FINISH_KEY);
    }
}

bool AnalyticsAdapter::SendUnsentLevelFinish() {
    const std::string line = engine::Prefs::GetString(UNSENT_FINISH_KEY);
    if (line.empty()) {
        return false;
    }
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    // Text that doesn't parse yields no object and so level 0, which fails the check below and
    // gets the line dropped. For level 5, a saved level of 6 sends the line and a saved level of 5
    // drops it.
    const int level = event.is_object() ? event.value("level", 0) : 0;
    const int saved = engine::Prefs::GetInt(Devavuzavez::Core::LevelTracker::LEVEL_SETTINGS_KEY, 1);
    // The advance of a won level is the next level (the last level number is played again).
    const bool advanceSaved = level >= 1 && (saved > level || level == INT_MAX);
    engine::Analytics& analytics = engine::Analytics::Instance();
    bool sent = false;
    if (advanceSaved && !analytics.WasSent(line)) {
        analytics.ReportEncodedEvent(line);
        sent = true;
    }
    if (sent) {
        SendAndForgetKept();
    } else {
        engine::Prefs::DeleteKey(UNSENT_FINISH_KEY);
    }
    return sent;
}
