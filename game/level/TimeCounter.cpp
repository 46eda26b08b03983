/*
 * Keeps a clock in seconds and turns it into text. Level events or direct calls start, stop and
 * reset it, Update moves it by the frame time while it counts, and UpdateCounter rebuilds the text
 * from the seconds.
 */
#include "game/level/TimeCounter.h"

#include "game/core/CompositeFormat.h"
#include "game/level/LevelManager.h"

#include <cmath>
#include <string_view>

namespace Devavuzavez::Core {

namespace {
using Listener = void (TimeCounter::*)();
// Names the overload without arguments once, so that OnEnable and OnDisable add and remove the
// same listener.
constexpr Listener kStart = static_cast<Listener>(&TimeCounter::StartTimer);
}  // namespace

void TimeCounter::OnEnable() {
    seconds = defaultTimeInSeconds;
    UpdateCounter();
    if (!syncTimerWithLevelPlayBack) {
        return;
    }
    // Without a manager the clock stays unsubscribed, and only direct calls drive it.
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelInit.Add(this, &TimeCounter::ResetTimer);
        manager->OnLevelStart.Add(this, kStart);
        manager->OnLevelWin.Add(this, &TimeCounter::StopTimer);
        manager->OnLevelLose.Add(this, &TimeCounter::StopTimer);
    }
}

void TimeCounter::OnDisable() {
    // The flag must still have the value it had in OnEnable, or the listeners added there are not
    // removed.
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
    // A countdown does not stop at zero; it runs on into negative time, shown with a minus sign.
    seconds += countDown ? -delta : delta;
    UpdateCounter();
}

// Leaves isCounting alone, so a running clock goes on from the default time.
void TimeCounter::ResetTimer() {
    seconds = defaultTimeInSeconds;
    UpdateCounter();
}

void TimeCounter::StartTimer() {
    isCounting = true;
}

// The text still shows the old time until the next Update.
void TimeCounter::StartTimer(float startTimeInSeconds) {
    seconds = startTimeInSeconds;
    isCounting = true;
}

void TimeCounter::StopTimer() {
    isCounting = false;
}

namespace {

// The item of the seconds ("{1:00}") in a clock's format, alone; empty when it has none.
std::string_view SecondsItem(std::string_view format) {
    for (size_t at = format.find("{1"); at != std::string_view::npos;
         at = format.find("{1", at + 1)) {
        // A doubled brace is literal text, not an item.
        const bool escaped = at > 0 && format[at - 1] == '{';
        const size_t end = format.find('}', at);
        if (end == std::string_view::npos) {
            return {};
        }
        // The closing brace was found after "{1", so this index lies inside the format. The test
        // below it keeps "{10}" from passing as item 1.
        const char next = format[at + 2];
        if (!escaped && (next == '}' || next == ':' || next == ',')) {
            return format.substr(at, end - at + 1);
        }
    }
    return {};
}

// Whether the seconds, shown as the format shows them, read as a whole minute ("60" for 59.6
// with "{1:00}"): the clock then shows the next minute instead ("1:00", never "0:60").
bool SecondsShowAMinute(std::string_view format, float rest) {
    const std::string_view item = SecondsItem(format);
    // Skips the two formatting calls for most of each minute.
    if (item.empty() || rest < 59.0f) {
        return false;
    }
    fmt::memory_buffer shown;
    fmt::memory_buffer minute;
    AppendComposite(shown, item, {0.0f, rest});
    AppendComposite(minute, item, {0.0f, 60.0f});
    return std::string_view(shown.data(), shown.size()) ==
           std::string_view(minute.data(), minute.size());
}

}  // namespace

void TimeCounter::UpdateCounter() {
    // Splitting the magnitude keeps negative times readable: -75 gives 1 and 15, where flooring
    // the signed value would give -2 and 45.
    const float magnitude = std::fabs(seconds);
    float minutes = std::floor(magnitude / 60.0f);
    float rest = magnitude - minutes * 60.0f;
    // With "{1:00}", 119.7 s splits into 1 and 59.7, which would show as 60, so it becomes 2 and
    // 0.
    if (SecondsShowAMinute(format, rest)) {
        minutes += 1.0f;
        rest = 0.0f;
    }
    m_text.clear();
    // One character stands before the clock either way, a space when the time is not negative.
    m_text.push_back(seconds < 0.0f ? '-' : ' ');
    AppendComposite(m_text, format, {minutes, rest});
    // Reuses the label's storage: no allocation per frame once it has grown.
    counter.assign(m_text.data(), m_text.size());
}

}  // namespace Devavuzavez::Core
