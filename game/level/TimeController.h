#pragma once
#include "engine/core/Core.h"

#include <functional>

namespace Devavuzavez::Core {

// Changes of the engine's time scale: short freezes and smooth slow-downs.
//
//   StartRoutine(TimeController::TimeFreezeProcess(0.0f, 3));         // a 3-frame hit stop
//   TimeController::ChangeTimeScale(*this, 0.2f, 0.5f, [] { ... });    // slow motion
class TimeController {
public:
    using Action = std::function<void()>;
    // Any curve over [0, 1]: the interpolation parameter at a normalised time.
    using Curve = std::function<float(float)>;

    // Time scale timeScale for `frames` frames, then 1.
    static engine::Routine TimeFreezeProcess(float timeScale, int frames);
    // Time scale timeScale for durationInSeconds of real time, then 1.
    static engine::Routine TimeFreezeProcess(float timeScale, float durationInSeconds);

    // Stops the previous change when it runs on the same component, then runs this one there.
    static void ChangeTimeScale(engine::Component& component, float targetScale,
                                float slowDownDuration, Action onComplete = {});
    static void ChangeTimeScale(engine::Component& component, float targetScale, Curve easingCurve,
                                float slowDownDuration, Action onComplete = {});

    // From the current scale to targetScale over slowDownDuration seconds of real time.
    static engine::Routine ChangeTimeScaleRoutine(float targetScale, float slowDownDuration,
                                                  Action onComplete = {});
    static engine::Routine ChangeTimeScaleRoutine(float targetScale, Curve easingCurve,
                                                  float slowDownDuration, Action onComplete = {});

    static void ResetTimeScale();

    // The change started last, and the component it runs on.
    static inline engine::RoutineHandle timeScaleRoutine;

private:
    static void Replace(engine::Component& component, engine::Routine routine);
    static inline engine::Handle<engine::Component> timeScaleRoutineOwner;
};

}  // namespace Devavuzavez::Core
