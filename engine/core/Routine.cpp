/*
 * Runs coroutines across frames. Start moves a routine into a slot and resumes it up to its first
 * wait, which is stored in the promise with the current frame number. ResumeFrameWaits and
 * ResumeEndOfFrame go through the slots and resume the routines whose wait is over. Finish frees
 * the slot and destroys the frame, whose memory returns to a free list if it is small enough. A
 * handle names a slot and a generation, so an old handle doesn't match a reused slot.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cstdlib>
#include <new>

namespace engine {

namespace {

// Coroutine frames in 64-byte size classes up to 4 KiB, kept on free lists once released.
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClassCount = 64;

struct FreeNode {
    FreeNode* next;
};

FreeNode* g_freeLists[kClassCount] = {};

// Rounds up: 64 bytes is class 1, 65 bytes class 2. Class 63 (4032 bytes) is the largest one
// pooled; bigger frames use the global heap.
std::size_t ClassOf(std::size_t size) {
    return (size + kClassSize - 1) / kClassSize;
}

// Slack a wait may be early by: sums of fixed frame times drift by far less than this.
constexpr double kWaitTolerance = 1e-6;

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass < kClassCount) {
        if (FreeNode* node = g_freeLists[sizeClass]) {
            g_freeLists[sizeClass] = node->next;
            return node;
        }
        // Allocates the full class size, so the block can later serve any frame of that class.
        return ::operator new(sizeClass* kClassSize);
    }
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* pointer, std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass < kClassCount) {
        // The link is written into the dead frame itself. size must be the one allocated with, or
        // the block would land on the wrong list.
        auto* node = static_cast<FreeNode*>(pointer);
        node->next = g_freeLists[sizeClass];
        g_freeLists[sizeClass] = node;
        return;
    }
    ::operator delete(pointer);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

// Returning false lets the parent go on without suspending. Otherwise its wait records the child's
// slot and generation, and IsDue releases it once that pair no longer runs, whether the child
// finished, failed or was stopped.
bool Routine::await_suspend(CoroutineHandle parent) {
    promise_type& parentPromise = parent.promise();
    RoutineScheduler* scheduler = parentPromise.scheduler;
    if (!scheduler) {
        return false;
    }
    RoutineHandle child = scheduler->Start(std::move(*this), nullptr);
    if (!scheduler->IsRunning(child)) {
        return false;  // finished at once: carry on without waiting
    }
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Child;
    wait.childSlot = child.slot;
    wait.childGeneration = child.generation;
    parentPromise.wait = std::move(wait);
    parentPromise.waitFrame = scheduler->CurrentFrame();
    parentPromise.waitSetAtEndOfFrame = scheduler->InEndOfFrame();
    return true;
}

bool RoutineHandle::IsRunning() const {
    World* world = World::Current();
    return world && generation != 0 && world->Routines().IsRunning(*this);
}

namespace detail {

void SetWait(Routine::promise_type& promise, RoutineWait::Kind kind, double until,
             std::function<bool()> condition) {
    promise.wait.kind = kind;
    promise.wait.until = until;
    promise.wait.condition = std::move(condition);
    // The stamp keeps IsDue from ending the wait in the frame that set it, and tells
    // ResumeEndOfFrame whether its pass had already begun.
    if (promise.scheduler) {
        promise.waitFrame = promise.scheduler->CurrentFrame();
        promise.waitSetAtEndOfFrame = promise.scheduler->InEndOfFrame();
    }
}

double GameTimeNow() {
    World* world = World::Current();
    return world ? world->GetTime().GameTime() : 0.0;
}

double RealTimeNow() {
    World* world = World::Current();
    return world ? world->GetTime().RealTime() : 0.0;
}

}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) {
        return {};
    }
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back(Slot{});
    }
    Slot& slot = m_slots[index];
    slot.handle = routine.Release();
    slot.handle.promise().scheduler = this;
    slot.handle.promise().slot = index;
    slot.owner = owner;
    slot.active = true;
    slot.stopRequested = false;
    ++m_running;
    // Taken before Resume: the routine may finish at once, which raises the generation, or start
    // others, which can move m_slots and leave the slot reference dangling.
    const RoutineHandle handle{index, slot.generation};
    Resume(index);
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.generation == 0 || handle.slot >= m_slots.size()) {
        return false;
    }
    const Slot& slot = m_slots[handle.slot];
    return slot.active && slot.generation == handle.generation;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) {
        return;
    }
    Slot& slot = m_slots[handle.slot];
    // A coroutine may only be destroyed while suspended, so a routine that stops itself is left
    // for Resume to finish.
    if (slot.running) {
        slot.stopRequested = true;  // destroyed once it suspends
        return;
    }
    Finish(handle.slot);
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    // Unowned routines have a null owner; without this check they would all match.
    if (!owner) {
        return;
    }
    for (uint32_t i = 0; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        if (slot.active && slot.owner == owner) {
            if (slot.running) {
                slot.stopRequested = true;
            } else {
                Finish(i);
            }
        }
    }
}

void RoutineScheduler::StopAll() {
    for (uint32_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].active && !m_slots[i].running) {
            Finish(i);
        }
    }
}

void RoutineScheduler::Resume(uint32_t index) {
    Routine::CoroutineHandle handle = m_slots[index].handle;
    m_slots[index].running = true;
    handle.promise().wait.kind = RoutineWait::Kind::None;
    handle.resume();
    // The slot vector may have grown while the routine ran.
    Slot& slot = m_slots[index];
    slot.running = false;
    if (handle.done() || slot.stopRequested) {
        // Read before Finish, which destroys the frame that holds the exception. It is logged and
        // goes no further, so the other routines in the pass still run.
        if (handle.promise().exception) {
            try {
                std::rethrow_exception(handle.promise().exception);
            } catch (const std::exception& error) {
                Log::Error("Routine failed: {}", error.what());
            } catch (...) {
                Log::Error("Routine failed with an unknown error");
            }
        }
        Finish(index);
    }
}

// The slot is reset and its generation raised before destroy, because destructors of the routine's
// locals may call back into the scheduler. By then a handle to this routine already reads as not
// running.
void RoutineScheduler::Finish(uint32_t index) {
    Slot& slot = m_slots[index];
    Routine::CoroutineHandle handle = slot.handle;
    slot.handle = {};
    slot.active = false;
    slot.owner = nullptr;
    slot.stopRequested = false;
    ++slot.generation;
    // Zero means no routine, so a counter that wraps skips it.
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    --m_running;
    m_free.push_back(index);
    if (handle) {
        handle.destroy();
    }
}

bool RoutineScheduler::IsDue(const Slot& slot, double gameTime, double realTime) const {
    const Routine::promise_type& promise = slot.handle.promise();
    if (promise.waitFrame >= m_frame) {
        return false;  // waits set this frame resume on a later one
    }
    const RoutineWait& wait = promise.wait;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::EndOfFrame:
            return false;
        case RoutineWait::Kind::GameSeconds:
            // A 0.5 s wait set at 2.0 ends at 2.5; a clock whose sum is 2.4999995 already counts
            // as there.
            return gameTime + kWaitTolerance >= wait.until;
        case RoutineWait::Kind::RealSeconds:
            return realTime + kWaitTolerance >= wait.until;
        case RoutineWait::Kind::Until:
            return !wait.condition || wait.condition();
        case RoutineWait::Kind::While:
            return !wait.condition || !wait.condition();
        case RoutineWait::Kind::Child:
            return !IsRunning(RoutineHandle{wait.childSlot, wait.childGeneration});
    }
    return false;
}

void RoutineScheduler::ResumeFrameWaits(uint64_t frame, double gameTime, double realTime) {
    m_frame = frame;
    // Slots added during the pass lie beyond count and are left for later. A parent in slot 0
    // waiting for a child in slot 1 goes on a frame after the child ends; with the slots swapped,
    // it goes on in the same pass.
    const size_t count = m_slots.size();
    for (uint32_t i = 0; i < count; ++i) {
        if (m_slots[i].active && !m_slots[i].running && IsDue(m_slots[i], gameTime, realTime)) {
            Resume(i);
        }
    }
}

void RoutineScheduler::ResumeEndOfFrame(uint64_t frame) {
    m_frame = frame;
    // Waits set while this is true are stamped with it. An EndOfFrame wait from earlier in the
    // frame resumes now, while one set by a routine started in this pass does not, even if its
    // slot is still to be visited.
    m_inEndOfFrame = true;
    const size_t count = m_slots.size();
    for (uint32_t i = 0; i < count; ++i) {
        Slot& slot = m_slots[i];
        if (!slot.active || slot.running) {
            continue;
        }
        const Routine::promise_type& promise = slot.handle.promise();
        if (promise.wait.kind != RoutineWait::Kind::EndOfFrame) {
            continue;
        }
        // A wait set during this end-of-frame pass belongs to the next frame.
        if (promise.waitFrame == frame && promise.waitSetAtEndOfFrame) {
            continue;
        }
        Resume(i);
    }
    m_inEndOfFrame = false;
}

}  // namespace engine
