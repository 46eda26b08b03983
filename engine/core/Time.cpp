/*
 * Forwards every call to the clocks of the current world, so the same call reads another clock
 * once a different world becomes current.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

namespace {
// A world must be current when any Time function is called, since the pointer is dereferenced
// directly.
TimeState& Clock() {
    return World::Current()->GetTime();
}
}  // namespace

float Time::DeltaTime() {
    return Clock().DeltaTime();
}
float Time::UnscaledDeltaTime() {
    return Clock().UnscaledDeltaTime();
}
float Time::FixedDeltaTime() {
    return Clock().FixedDeltaTime();
}
double Time::GameTime() {
    return Clock().GameTime();
}
double Time::UnscaledTime() {
    return Clock().UnscaledTime();
}
double Time::RealTime() {
    return Clock().RealTime();
}
float Time::TimeScale() {
    return Clock().TimeScale();
}
void Time::SetTimeScale(float scale) {
    Clock().SetTimeScale(scale);
}
uint64_t Time::FrameCount() {
    return Clock().FrameCount();
}
int Time::TargetFrameRate() {
    return Clock().TargetFrameRate();
}
void Time::SetTargetFrameRate(int rate) {
    Clock().SetTargetFrameRate(rate);
}

}  // namespace engine
