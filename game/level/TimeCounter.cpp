/*
 * Keeps a number of seconds that Update moves by the frame time and UpdateCounter turns into text.
 * When synchronised, the level events drive it between OnEnable and OnDisable. Stopping only
 * clears isCounting, so the final time stays readable until the next reset.
 */
#include "game/level/TimeCounter.h"

#include "game/core/CompositeFormat.h"
#include "game/level/LevelManager.h"

#include <cmath>

namespace Devavuzavez::Core {

namespace {
using Listener = void (TimeCounter::*)();
// Names one overload of StartTimer, so that Add and Remove are given the same function.
constexpr Listener kStart = static_cast<Listener>(&TimeCounter::StartTimer);
}  // namespace

void TimeCounter::OnEnable() {
    seconds = defaultTimeInSeconds;
    UpdateCounter();
    if (!syncTimerWithLevelPlayBack) {
        return;
    }
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelInit.Add(this, &TimeCounter::ResetTimer);
        manager->OnLevelStart.Add(this, kStart);
        manager->OnLevelWin.Add(this, &TimeCounter::StopTimer);
        manager->OnLevelLose.Add(this, &TimeCounter::StopTimer);
    }
}

void TimeCounter::OnDisable() {
    if (!syncTimerWithLevelPlayBack) {
        return;
    }
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelInit.Remove(this, &TimeCounter::ResetTimer);
        manager->OnLevelStart.Remove(this, kStart);
        manager->OnLevelWin.Remove(this, &TimeCounter::StopTimer);
        manager->OnLevelLose.Remove(this, &TimeCounter::StopTimer);
    }
}

void TimeCounter::Update() {
    if (!isCounting) {
        return;
    }
    const float delta = engine::Time::DeltaTime();
    // There is no stop at zero: a countdown goes on into negative time, shown with a minus sign.
    seconds += countDown ? -delta : delta;
    UpdateCounter();
}

void TimeCounter::ResetTimer() {
    seconds = defaultTimeInSeconds;
    UpdateCounter();
}

void TimeCounter::StartTimer() {
    isCounting = true;
}

void TimeCounter::StartTimer(float startTimeInSeconds) {
    seconds = startTimeInSeconds;
    isCounting = true;
}

void TimeCounter::StopTimer() {
    isCounting = false;
}

void TimeCounter::UpdateCounter() {
    // Splits the magnitude because floor rounds negative numbers away from zero: -75 becomes a
    // minus sign, 1 minute and 15 seconds, where floor(-75 / 60) would give -2 minutes.
    const float magnitude = std::fabs(seconds);
    const float minutes = std::floor(magnitude / 60.0f);
    const float rest = magnitude - minutes * 60.0f;
    m_text.clear();
    m_text.push_back(seconds < 0.0f ? '-' : ' ');
    AppendComposite(m_text, format, {minutes, rest});
    // Reuses the label's storage: no allocation per frame once it has grown.
    counter.assign(m_text.data(), m_text.size());
}

}  // namespace Devavuzavez::Core
