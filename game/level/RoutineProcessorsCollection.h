#pragma once
#include "engine/core/Core.h"

#include <concepts>
#include <functional>

namespace Devavuzavez::Core {

// Anything a routine can co_await: NextFrame, EndOfFrame, WaitSeconds, WaitRealSeconds,
// WaitUntil, WaitWhile.
template <class W>
concept WaitInstruction = requires(W wait) {
    { wait.await_ready() } -> std::convertible_to<bool>;
};

// Routines that run an action after a wait; the caller starts them on a component.
//
//   StartRoutine(RoutineProcessorsCollection::InvokeAfter(0.5f, [this] { Clear(); }));
class RoutineProcessorsCollection {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    template <WaitInstruction Wait>
    static engine::Routine InvokeAfterInline(Wait wait, Action action) {
        co_await wait;
        if (action) {
            action();
        }
    }
    // Waits until the condition holds (checked from the next frame on).
    static engine::Routine InvokeAfterInline(Condition condition, Action action);

    template <WaitInstruction Wait>
    static engine::Routine InvokeAfter(Wait wait, Action action) {
        co_await wait;
        if (action) {
            action();
        }
    }
    static engine::Routine InvokeAfter(Condition condition, Action action);
    // After `seconds` of game time (scaled).
    static engine::Routine InvokeAfter(float seconds, Action action);
    // After `seconds` of real time, whatever the time scale.
    static engine::Routine InvokeAfterRealtime(float seconds, Action action);
};

}  // namespace Devavuzavez::Core
