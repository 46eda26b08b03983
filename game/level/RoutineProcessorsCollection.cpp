/*
 * Each routine suspends on a single wait and then runs its action. Conditions and actions are
 * taken by value, so they live in the coroutine frame until the wait is over.
 */
#include "game/level/RoutineProcessorsCollection.h"

namespace Devavuzavez::Core {

engine::Routine RoutineProcessorsCollection::InvokeAfterInline(Condition condition, Action action) {
    co_await engine::WaitUntil{std::move(condition)};
    // Calling an empty std::function throws, so an empty action just ends the routine.
    if (action) {
        action();
    }
}

engine::Routine RoutineProcessorsCollection::InvokeAfter(Condition condition, Action action) {
    co_await engine::WaitUntil{std::move(condition)};
    if (action) {
        action();
    }
}

engine::Routine RoutineProcessorsCollection::InvokeAfter(float seconds, Action action) {
    co_await engine::WaitSeconds{seconds};
    if (action) {
        action();
    }
}

engine::Routine RoutineProcessorsCollection::InvokeAfterRealtime(float seconds, Action action) {
    co_await engine::WaitRealSeconds{seconds};
    if (action) {
        action();
    }
}

}  // namespace Devavuzavez::Core
