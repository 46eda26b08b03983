/*
 * Measures elapsed game time as the difference between the clock and a stored reset time, so
 * nothing has to be updated each frame.
 */
#include "game/level/Cooldown.h"

#include "engine/core/Time.h"

namespace Devavuzavez::Core {

namespace {
float Now() {
    return static_cast<float>(engine::Time::GameTime());
}
}  // namespace

Cooldown::Cooldown(float targetElapsedTime, float /*initialTime*/)
    : _tagetElapsedTime(targetElapsedTime) {}

bool Cooldown::_Finished() const {
    return _tagetElapsedTime <= Now() - m_resetTime;
}

void Cooldown::Reset() {
    m_resetTime = Now();
}

void Cooldown::Reset(float newTargetElapsedTime) {
    _tagetElapsedTime = newTargetElapsedTime;
    Reset();
}

void Cooldown::Finish() {
    // Moves the reset time back: at time 10 with a target of 0.5 it becomes 9.5, so the elapsed
    // time equals the target, which counts as finished.
    m_resetTime = Now() - _tagetElapsedTime;
}

float Cooldown::GetElapsedTime() const {
    return Now() - m_resetTime;
}

float Cooldown::GetTimeLeft() const {
    return _tagetElapsedTime - GetElapsedTime();
}

}  // namespace Devavuzavez::Core
