/*
 * Writes the engine's one time scale from routines: a freeze holds a value and then sets 1, while
 * a change blends from the current scale to a target and leaves it there. ChangeTimeScale starts
 * its routine through Replace, which remembers the last one and its component. Routines that a
 * caller starts directly are not remembered there.
 */
#include "game/level/TimeController.h"

namespace Devavuzavez::Core {

namespace {

float Clamp01(float t) {
    return t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
}

// The clamp means that an easing curve returning 1.2 gives the target scale, not a value beyond
// it.
float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

}  // namespace

engine::Routine TimeController::TimeFreezeProcess(float timeScale, int frames) {
    engine::Time::SetTimeScale(timeScale);
    for (int i = 0; i < frames; ++i) {
        co_await engine::NextFrame{};
    }
    engine::Time::SetTimeScale(1.0f);
}

engine::Routine TimeController::TimeFreezeProcess(float timeScale, float durationInSeconds) {
    engine::Time::SetTimeScale(timeScale);
    // Real seconds, since a wait in game time would not end at a scale of 0.
    co_await engine::WaitRealSeconds{durationInSeconds};
    engine::Time::SetTimeScale(1.0f);
}

void TimeController::Replace(engine::Component& component, engine::Routine routine) {
    // A handle means nothing on another component, whose routines this one may not stop.
    if (timeScaleRoutineOwner.Get() == &component) {
        component.StopRoutine(timeScaleRoutine);
    }
    timeScaleRoutine = component.StartRoutine(std::move(routine));
    timeScaleRoutineOwner = &component;
}

void TimeController::ChangeTimeScale(engine::Component& component, float targetScale,
                                     float slowDownDuration, Action onComplete) {
    Replace(component,
            ChangeTimeScaleRoutine(targetScale, slowDownDuration, std::move(onComplete)));
}

void TimeController::ChangeTimeScale(engine::Component& component, float targetScale,
                                     Curve easingCurve, float slowDownDuration, Action onComplete) {
    Replace(component, ChangeTimeScaleRoutine(targetScale, std::move(easingCurve), slowDownDuration,
                                              std::move(onComplete)));
}

engine::Routine TimeController::ChangeTimeScaleRoutine(float targetScale, float slowDownDuration,
                                                       Action onComplete) {
    // Read when the routine runs, so a change that replaces a half-finished one continues from the
    // scale reached so far.
    const float startScale = engine::Time::TimeScale();
    float t = 0.0f;
    // Real time drives the change, so the slowing does not slow itself.
    while (t < slowDownDuration) {
        // From 1 to 0.2 over 0.5 seconds: after 0.25 seconds the parameter is 0.5 and the scale
        // 0.6.
        engine::Time::SetTimeScale(Lerp(startScale, targetScale, t / slowDownDuration));
        t += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    // The loop ends without having written the exact target, so it is set here. A duration of 0
    // skips the loop, and with it the division, and the target applies at once.
    engine::Time::SetTimeScale(targetScale);
    if (onComplete) {
        onComplete();
    }
}

engine::Routine TimeController::ChangeTimeScaleRoutine(float targetScale, Curve easingCurve,
                                                       float slowDownDuration, Action onComplete) {
    const float startScale = engine::Time::TimeScale();
    float t = 0.0f;
    while (t < slowDownDuration) {
        const float s = t / slowDownDuration;
        // Without a curve the blend is linear. Whatever the curve returns near the end, the line
        // after the loop still sets the target.
        engine::Time::SetTimeScale(Lerp(startScale, targetScale, easingCurve ? easingCurve(s) : s));
        t += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    engine::Time::SetTimeScale(targetScale);
    if (onComplete) {
        onComplete();
    }
}

void TimeController::ResetTimeScale() {
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace Devavuzavez::Core
