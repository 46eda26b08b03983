#pragma once
#include "engine/core/Core.h"

#include <spdlog/fmt/fmt.h>

#include <string>

namespace Devavuzavez::Core {

// An on-screen clock counting up or down; it can follow the level: reset on initialisation,
// run from the level start to its win or loss.
class TimeCounter : public engine::Component {
public:
    bool syncTimerWithLevelPlayBack = false;
    // {0} = whole minutes, {1} = the remaining seconds.
    std::string format = "{0:0}:{1:00}";
    bool countDown = false;
    float defaultTimeInSeconds = 0.0f;
    // The clock's label text: a sign ("-" or one space) and the formatted time.
    std::string counter;
    float seconds = 0.0f;
    bool isCounting = false;

    float GetSeconds() const { return seconds; }
    void ResetTimer();
    void StartTimer();
    void StartTimer(float startTimeInSeconds);
    void StopTimer();
    void UpdateCounter();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    fmt::memory_buffer m_text;
};

}  // namespace Devavuzavez::Core
