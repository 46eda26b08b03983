#pragma once
#include "engine/core/Coroutine.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, While, Child };
    Kind kind = Kind::None;
    double until = 0.0;
    std::function<bool()> condition;
    uint32_t childSlot = 0;
    uint32_t childGeneration = 0;
};

// A routine: a coroutine that the engine resumes once per frame or after a wait.
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds{0.5}; } }
//   RoutineHandle handle = component.StartRoutine(Blink());
class Routine {
public:
    struct promise_type;
    using CoroutineHandle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        std::exception_ptr exception;
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;
        uint64_t waitFrame = 0;
        bool waitSetAtEndOfFrame = false;

        Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        // Coroutine frames come from a free-list pool, so restarting routines reuses memory.
        static void* operator new(std::size_t size);
        static void operator delete(void* pointer, std::size_t size);
    };

    Routine() = default;
    explicit Routine(CoroutineHandle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_handle); }
    CoroutineHandle Release() { return std::exchange(m_handle, {}); }

    // co_await another routine: it starts at once on the same owner, and this one waits
    // until it has finished.
    bool await_ready() const noexcept { return !m_handle; }
    bool await_suspend(CoroutineHandle parent);
    void await_resume() const noexcept {}

private:
    CoroutineHandle m_handle;
};

// Refers to a started routine; reads as not running once it has finished or was stopped.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: none
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
};

namespace detail {
void SetWait(Routine::promise_type& promise, RoutineWait::Kind kind, double until = 0.0,
             std::function<bool()> condition = {});
double GameTimeNow();
double RealTimeNow();
}  // namespace detail

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        detail::SetWait(h.promise(), RoutineWait::Kind::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        detail::SetWait(h.promise(), RoutineWait::Kind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes once this many seconds of game time (scaled) have passed.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        detail::SetWait(h.promise(), RoutineWait::Kind::GameSeconds,
                        detail::GameTimeNow() + seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes once this many seconds of real time have passed, whatever the time scale.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        detail::SetWait(h.promise(), RoutineWait::Kind::RealSeconds,
                        detail::RealTimeNow() + seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame where the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        detail::SetWait(h.promise(), RoutineWait::Kind::Until, 0.0, condition);
    }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame where the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoroutineHandle h) const {
        detail::SetWait(h.promise(), RoutineWait::Kind::While, 0.0, condition);
    }
    void await_resume() const noexcept {}
};

// Runs routines for one world. Owned by the world; components reach it through StartRoutine.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts the routine and runs it up to its first wait. owner may be null.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const { return m_running; }

    // Frame phases.
    void BeginFrame(uint64_t frame) { m_frame = frame; }
    void ResumeFrameWaits(uint64_t frame, double gameTime, double realTime);
    void ResumeEndOfFrame(uint64_t frame);

    uint64_t CurrentFrame() const { return m_frame; }
    bool InEndOfFrame() const { return m_inEndOfFrame; }

private:
    struct Slot {
        Routine::CoroutineHandle handle;
        const Component* owner = nullptr;
        uint32_t generation = 1;
        bool active = false;
        bool running = false;
        bool stopRequested = false;
    };

    void Resume(uint32_t index);
    void Finish(uint32_t index);
    bool IsDue(const Slot& slot, double gameTime, double realTime) const;

    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    size_t m_running = 0;
    uint64_t m_frame = 0;
    bool m_inEndOfFrame = false;
};

}  // namespace engine
