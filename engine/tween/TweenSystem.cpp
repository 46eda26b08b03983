/*
 * Runs tweens in pooled slots and implements the handles that control them. A handle holds a
 * system serial, a slot index and a generation, and its calls look the slot up again through
 * FromSerial and Resolve, so a handle whose tween has ended does nothing. Each update pass adds
 * time to the active slots, reads the start value once the delay is over, pushes the eased value
 * through the setter and finally runs the completion callback. Setters and callbacks may kill or
 * create tweens, so killing only marks a slot and raises its generation, and the slot is reused
 * only after the pass.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/math/Euler.h"
#include "engine/math/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Live systems by serial, so that a handle never follows a pointer into a dead world.
std::vector<TweenSystem*> g_systems;
// Starts at 1 because FromSerial takes serial 0 to mean no system.
uint32_t g_nextSerial = 1;

// The glm constructor takes w first, while the packed vector keeps it last; Pack is the inverse.
glm::quat Unpack(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 Pack(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// In seconds; applied both to the end of the delay and to the end of the duration.
constexpr double kTimeSlack = 1e-6;

// A sine of vibrato half-waves under a linear fade, with the negative swings scaled by elasticity.
// With vibrato 10 and elasticity 0.5, t = 0.05 gives 0.95 and t = 0.15 gives -0.425. At t = 1 the
// fade is 0, so a punch ends where it started.
float PunchWave(float t, int vibrato, float elasticity) {
    const float swings = static_cast<float>(std::max(1, vibrato));
    const float wave = std::sin(t * swings * 3.14159265f);
    return (1.0f - t) * (wave >= 0.0f ? wave : wave * elasticity);
}

}  // namespace

TweenSystem::TweenSystem(World& world) : m_world(world), m_serial(g_nextSerial++) {
    g_systems.push_back(this);
}

TweenSystem::~TweenSystem() {
    g_systems.erase(std::remove(g_systems.begin(), g_systems.end(), this), g_systems.end());
}

TweenSystem* TweenSystem::Current() {
    World* world = World::Current();
    return world ? &world->GetSystem<TweenSystem>() : nullptr;
}

// The destructor takes a system out of the list, so handles that outlive their system get null
// here.
TweenSystem* TweenSystem::FromSerial(uint32_t serial) {
    if (serial == 0) {
        return nullptr;
    }
    for (TweenSystem* system : g_systems) {
        if (system->m_serial == serial) {
            return system;
        }
    }
    return nullptr;
}

// Returns the slot only while the handle's generation still matches an active tween. If the
// tween's target is gone, the lookup itself marks the tween dead, so even a query such as IsAlive
// can end it.
TweenSystem::Slot* TweenSystem::Resolve(const Tween& tween) {
    if (tween.m_slot >= m_slotCount) {
        return nullptr;
    }
    Slot& slot = SlotAt(tween.m_slot);
    if (slot.state != State::Active || slot.generation != tween.m_generation) {
        return nullptr;
    }
    if (slot.hasTarget && !slot.target) {
        MarkDead(slot);
        return nullptr;
    }
    return &slot;
}

// Reuses a freed slot before growing the pool. Every setting a previous tween could have changed
// is put back to its default, but the generation is deliberately carried over: resetting it could
// make old handles match the new tween.
Tween TweenSystem::Allocate(Kind kind, float duration) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        if ((m_slotCount >> kPageBits) >= m_pages.size()) {
            // Pages are allocated separately, so a Slot reference held across a callback stays
            // valid when that callback grows the pool.
            m_pages.push_back(std::make_unique<Page>());
        }
        index = m_slotCount++;
    }
    Slot& slot = SlotAt(index);
    slot.state = State::Active;
    slot.kind = kind;
    slot.ease = kDefaultEase;
    slot.path = RotatePath::Shortest;
    slot.playing = true;
    slot.complete = false;
    slot.hasStart = false;
    slot.killWhenDone = true;
    slot.ignoreTimeScale = false;
    slot.snapping = false;
    slot.hasTarget = false;
    slot.useCurve = false;
    slot.hasOnUpdate = false;
    slot.vibrato = 10;
    slot.elasticity = 1.0f;
    slot.delay = 0.0f;
    // NaN or negative durations finish on the first frame.
    slot.duration = duration > 0.0f ? duration : 0.0f;
    slot.elapsed = 0.0;
    slot.start = slot.end = slot.current = glm::vec4(0.0f);
    m_order.push_back(index);
    ++m_active;
    return Tween(m_serial, index, slot.generation);
}

Tween TweenSystem::MakeValue(Vec4Getter getter, Vec4Setter setter, const glm::vec4* start,
                             const glm::vec4& end, float duration) {
    const Tween tween = Allocate(Kind::Value, duration);
    Slot& slot = SlotAt(tween.m_slot);
    slot.getter = std::move(getter);
    slot.setter = std::move(setter);
    slot.end = end;
    if (start) {
        slot.start = slot.current = *start;
        slot.hasStart = true;
    }
    return tween;
}

Tween TweenSystem::MakeRotation(Vec4Getter getter, Vec4Setter setter, const glm::vec3& endEuler,
                                float duration, RotatePath path) {
    const Tween tween = Allocate(Kind::Rotation, duration);
    Slot& slot = SlotAt(tween.m_slot);
    slot.getter = std::move(getter);
    slot.setter = std::move(setter);
    slot.path = path;
    // The end is kept as Euler angles for both paths, whereas the start is a packed quaternion for
    // Shortest and Euler angles for Euler.
    slot.end = glm::vec4(endEuler, 0.0f);
    return tween;
}

Tween TweenSystem::MakePunch(Vec4Getter getter, Vec4Setter setter, const glm::vec3& punch,
                             float duration, int vibrato, float elasticity) {
    const Tween tween = Allocate(Kind::Punch, duration);
    Slot& slot = SlotAt(tween.m_slot);
    slot.getter = std::move(getter);
    slot.setter = std::move(setter);
    slot.end = glm::vec4(punch, 0.0f);
    slot.vibrato = vibrato;
    slot.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return tween;
}

// The wait is stored as the duration, and the callback as the completion callback. SetDelay
// therefore adds to it: a call after 2 s with a delay of 1 s fires at 3 s.
Tween TweenSystem::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    const Tween tween = Allocate(Kind::Call, delay);
    Slot& slot = SlotAt(tween.m_slot);
    slot.onComplete = std::move(callback);
    slot.ignoreTimeScale = ignoreTimeScale;
    // There is no value to read, so CaptureStart has nothing to do.
    slot.hasStart = true;
    return tween;
}

int TweenSystem::Kill(const EngineObject& target, bool complete) {
    int killed = 0;
    const ControlBlock* block = target.GetControlBlock();
    // Goes by index and rereads the size because completion callbacks may append to m_order.
    for (size_t i = 0; i < m_order.size(); ++i) {
        Slot& slot = SlotAt(m_order[i]);
        if (slot.state == State::Active && slot.hasTarget && slot.target.Get() &&
            slot.target->GetControlBlock() == block) {
            Tween(m_serial, m_order[i], slot.generation).Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenSystem::KillAll() {
    for (uint32_t index : m_order) {
        Slot& slot = SlotAt(index);
        if (slot.state == State::Active) {
            MarkDead(slot);
        }
    }
}

// Must be given an active slot, or the active count drops twice for one tween. No completion
// callback runs here.
void TweenSystem::MarkDead(Slot& slot) {
    // The slot is only recycled after the update pass: a callback that kills its own tween
    // and starts a new one must not overwrite the callback that is running.
    slot.state = State::Dead;
    // Makes every existing handle stale at once and tells Advance, Finish and Complete that the
    // tween died during a callback.
    ++slot.generation;
    --m_active;
    ++m_deadCount;
}

// Reads the start as late as possible, so a delayed tween begins from the value found when its
// delay ends. A start given explicitly or captured earlier is kept.
void TweenSystem::CaptureStart(Slot& slot) {
    if (slot.hasStart) {
        return;
    }
    slot.hasStart = true;
    const glm::vec4 now = slot.getter ? slot.getter() : glm::vec4(0.0f);
    if (slot.kind == Kind::Rotation && slot.path == RotatePath::Euler) {
        slot.start = glm::vec4(QuatToEuler(glm::normalize(Unpack(now))), 0.0f);
    } else {
        slot.start = now;
    }
    slot.current = slot.start;
}

void TweenSystem::Apply(Slot& slot, float t) {
    const float eased = t >= 1.0f       ? 1.0f
                        : slot.useCurve ? slot.curve.Evaluate(t)
                                        : EaseValue(slot.ease, t);
    glm::vec4 value;
    switch (slot.kind) {
        case Kind::Value:
            // Uses the end itself at t = 1 because the sum can miss it in float: from 100000000 to
            // 1 it would give 0.
            slot.current = t >= 1.0f ? slot.end : slot.start + (slot.end - slot.start) * eased;
            value = slot.current;
            // Only the value handed to the setter is rounded. The current value keeps its
            // fraction, so a later ChangeRaw continues from 2.4 rather than 2.
            if (slot.snapping) {
                value = glm::vec4(std::round(value.x), std::round(value.y), std::round(value.z),
                                  std::round(value.w));
            }
            break;
        case Kind::Rotation:
            if (slot.path == RotatePath::Euler) {
                // Interpolates the angles themselves, so an end a full turn away passes through
                // all the angles between.
                slot.current = slot.start + (slot.end - slot.start) * eased;
                value = Pack(EulerToQuat(glm::vec3(slot.current)));
            } else {
                const glm::quat to = EulerToQuat(glm::vec3(slot.end));
                value = Pack(t >= 1.0f ? to : SlerpUnclamped(Unpack(slot.start), to, eased));
                slot.current = value;
            }
            break;
        case Kind::Punch:
            slot.current =
                slot.start + slot.end * PunchWave(std::min(t, 1.0f), slot.vibrato, slot.elasticity);
            value = slot.current;
            break;
        case Kind::Call:
            // A delayed call has no setter, so it must leave before the call below.
            return;
    }
    slot.setter(value);
}

void TweenSystem::Advance(uint32_t index, float deltaTime, float unscaledDeltaTime) {
    Slot& slot = SlotAt(index);
    if (slot.hasTarget && !slot.target) {
        MarkDead(slot);
        return;
    }
    // Paused tweens gather no time, and neither do finished ones that were kept, since Finish
    // clears this flag.
    if (!slot.playing) {
        return;
    }
    slot.elapsed += slot.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    // A little slack, so that 30 frames of 1/60 s finish a half-second tween despite rounding.
    const double played = slot.elapsed - slot.delay;
    if (played + kTimeSlack < 0.0) {
        return;
    }
    CaptureStart(slot);
    const uint32_t generation = slot.generation;
    // With a delay of 0.5, a duration of 2 and 1.5 s elapsed, t is 0.5. A zero duration takes the
    // first branch, which also avoids dividing by zero.
    const float t = played + kTimeSlack >= slot.duration
                        ? 1.0f
                        : static_cast<float>(std::max(played, 0.0) / slot.duration);
    Apply(slot, t);
    // A setter may have killed this tween (or even destroyed its world's objects).
    if (slot.generation != generation) {
        return;
    }
    if (slot.hasOnUpdate) {
        slot.onUpdate();
    }
    if (slot.generation != generation || t < 1.0f) {
        return;
    }
    Finish(index);
}

void TweenSystem::Finish(uint32_t index) {
    Slot& slot = SlotAt(index);
    const uint32_t generation = slot.generation;
    // Cleared before the callback so that a Restart or ChangeRaw inside it can set it again; the
    // check below then spares the tween.
    slot.playing = false;
    slot.complete = true;
    slot.onComplete();
    if (slot.generation == generation && slot.killWhenDone && !slot.playing) {
        MarkDead(slot);
    }
}

void TweenSystem::UpdateTweens() {
    const TimeState& time = m_world.GetTime();
    const float deltaTime = time.DeltaTime();
    const float unscaledDeltaTime = time.UnscaledDeltaTime();
    // Tweens made during this pass wait for the next frame.
    const size_t count = m_order.size();
    // Callbacks may append to m_order and move its storage, so it is indexed rather than iterated.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = m_order[i];
        // An earlier tween's callback in this pass may have killed this one.
        if (SlotAt(index).state == State::Active) {
            Advance(index, deltaTime, unscaledDeltaTime);
        }
    }
    Recycle();
}

// Compacts m_order in place, keeping its order: [4, 7, 2] with 7 dead becomes [4, 2], and 7 joins
// the free list. Resetting the callables and the target drops what they hold before the slot is
// reused.
void TweenSystem::Recycle() {
    if (m_deadCount == 0) {
        return;
    }
    m_deadCount = 0;
    size_t kept = 0;
    for (size_t i = 0; i < m_order.size(); ++i) {
        const uint32_t index = m_order[i];
        Slot& slot = SlotAt(index);
        if (slot.state == State::Active) {
            m_order[kept++] = index;
        } else if (slot.state == State::Dead) {
            slot.state = State::Free;
            slot.getter.Reset();
            slot.setter.Reset();
            slot.onComplete.Reset();
            slot.onUpdate.Reset();
            slot.target.Reset();
            slot.curve.keys.clear();
            m_free.push_back(index);
        }
    }
    m_order.resize(kept);
}

// ---- Tween handle ----

#define TWEEN_SLOT_OR(fallback)                                          \
    TweenSystem* system = TweenSystem::FromSerial(m_system);             \
    TweenSystem::Slot* slot = system ? system->Resolve(*this) : nullptr; \
    if (!slot) {                                                         \
        return fallback;                                                 \
    }

bool Tween::IsAlive() const {
    TweenSystem* system = TweenSystem::FromSerial(m_system);
    return system && system->Resolve(*this) != nullptr;
}

bool Tween::IsPlaying() const {
    TWEEN_SLOT_OR(false)
    return slot->playing;
}

bool Tween::IsComplete() const {
    TWEEN_SLOT_OR(false)
    return slot->complete;
}

// Leaves out the delay: 1.25 s elapsed with a delay of 1 s reads 0.25, and the result is 0 while
// still waiting.
float Tween::Elapsed() const {
    TWEEN_SLOT_OR(0.0f)
    return std::clamp(static_cast<float>(slot->elapsed - slot->delay), 0.0f, slot->duration);
}

// The linear fraction of time, before easing. A zero duration has no fraction, so it reads 0 or 1
// from the complete flag.
float Tween::Progress() const {
    TWEEN_SLOT_OR(0.0f)
    if (slot->duration <= 0.0f) {
        return slot->complete ? 1.0f : 0.0f;
    }
    return static_cast<float>(std::clamp((slot->elapsed - slot->delay) / slot->duration, 0.0, 1.0));
}

float Tween::Duration() const {
    TWEEN_SLOT_OR(0.0f)
    return slot->duration;
}

float Tween::Delay() const {
    TWEEN_SLOT_OR(0.0f)
    return slot->delay;
}

Tween& Tween::SetEase(Ease ease) {
    TWEEN_SLOT_OR(*this)
    slot->ease = ease;
    // Apply prefers the curve while this is set, so the named easing would otherwise be ignored.
    slot->useCurve = false;
    return *this;
}

Tween& Tween::SetEase(const FloatCurve& curve) {
    TWEEN_SLOT_OR(*this)
    // Copy-assigning into the pooled curve reuses its key storage.
    slot->curve.keys.assign(curve.keys.begin(), curve.keys.end());
    slot->useCurve = true;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TWEEN_SLOT_OR(*this)
    slot->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetKillWhenDone(bool killWhenDone) {
    TWEEN_SLOT_OR(*this)
    slot->killWhenDone = killWhenDone;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    TWEEN_SLOT_OR(*this)
    slot->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    TWEEN_SLOT_OR(*this)
    slot->snapping = snapping;
    return *this;
}

// Ties the tween to the object: once it is gone, Advance or Resolve ends the tween without calling
// OnComplete. It also lets Kill find the tween by target.
Tween& Tween::SetTarget(const EngineObject& target) {
    TWEEN_SLOT_OR(*this)
    slot->target = const_cast<EngineObject*>(&target);
    slot->hasTarget = true;
    return *this;
}

// On a tween from DelayedCall this replaces the delayed callback, which is kept in the same field.
Tween& Tween::OnComplete(TweenCallback callback) {
    TWEEN_SLOT_OR(*this)
    slot->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback callback) {
    TWEEN_SLOT_OR(*this)
    slot->onUpdate = std::move(callback);
    slot->hasOnUpdate = static_cast<bool>(slot->onUpdate);
    return *this;
}

// Restarts the tween toward a new end, delay included. Without a start it continues from the
// current value: a 0 to 10 tween now at 4, changed to end at 20, runs from 4 to 20. If no start
// has been captured yet, CaptureStart still reads it later. A negative duration keeps the old one.
Tween& Tween::ChangeRaw(const glm::vec4* start, const glm::vec4& end, float duration) {
    TWEEN_SLOT_OR(*this)
    if (slot->kind == TweenSystem::Kind::Call) {
        return *this;
    }
    if (start) {
        slot->start = *start;
        if (slot->kind == TweenSystem::Kind::Rotation && slot->path == RotatePath::Shortest) {
            // Callers pass Euler angles, but the Shortest path slerps from a packed quaternion.
            slot->start = Pack(EulerToQuat(glm::vec3(*start)));
        }
    } else if (slot->hasStart) {
        slot->start = slot->current;
    }
    slot->hasStart = start != nullptr || slot->hasStart;
    slot->current = slot->start;
    slot->end = end;
    if (duration >= 0.0f) {
        slot->duration = duration;
    }
    slot->elapsed = 0.0;
    slot->complete = false;
    slot->playing = true;
    return *this;
}

void Tween::Kill(bool complete) {
    TWEEN_SLOT_OR()
    if (complete && !slot->complete) {
        Complete();
        // Complete may already have marked the slot dead, and marking it twice would upset the
        // counts. Only a tween kept after completion is still found here.
        slot = system->Resolve(*this);
        if (!slot) {
            return;
        }
    }
    system->MarkDead(*slot);
}

void Tween::Pause() {
    TWEEN_SLOT_OR()
    slot->playing = false;
}

void Tween::Play() {
    TWEEN_SLOT_OR()
    if (!slot->complete) {
        slot->playing = true;
    }
}

// Waits out the delay again but keeps the captured start, so the replay begins from the same
// value.
void Tween::Restart() {
    TWEEN_SLOT_OR()
    slot->elapsed = 0.0;
    slot->complete = false;
    slot->playing = true;
}

void Tween::Complete() {
    TWEEN_SLOT_OR()
    if (slot->complete) {
        return;
    }
    const uint32_t generation = slot->generation;
    // A punch ends on its start value, so one completed during its delay must read it before
    // Apply.
    system->CaptureStart(*slot);
    // Makes Elapsed and Progress report a full run.
    slot->elapsed = slot->delay + slot->duration;
    system->Apply(*slot, 1.0f);
    if (slot->generation != generation) {
        return;
    }
    slot->onUpdate();
    if (slot->generation == generation) {
        system->Finish(m_slot);
    }
}

#undef TWEEN_SLOT_OR

}  // namespace engine
