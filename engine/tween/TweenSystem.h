#pragma once
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/math/FloatCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class TweenSystem;
struct Color;

using TweenCallback = InlineFunction<void()>;

// How a rotation tween reaches its Euler target.
enum class RotatePath {
    Shortest,  // along the shortest arc between the two orientations; never a full extra turn
    Euler,     // each Euler angle blends from the current angles to the target's, so (0, 360, 0)
               // from (0, 0, 0) spins once
};

// How tweened values are read and written: every value travels as a vec4.
template <class T>
struct TweenValueTraits;
template <>
struct TweenValueTraits<float> {
    static glm::vec4 ToVec4(float v) { return {v, 0, 0, 0}; }
    static float FromVec4(const glm::vec4& v) { return v.x; }
};
template <>
struct TweenValueTraits<int> {
    static glm::vec4 ToVec4(int v) { return {static_cast<float>(v), 0, 0, 0}; }
    static int FromVec4(const glm::vec4& v) { return static_cast<int>(std::lround(v.x)); }
};
template <>
struct TweenValueTraits<glm::vec2> {
    static glm::vec4 ToVec4(const glm::vec2& v) { return {v, 0, 0}; }
    static glm::vec2 FromVec4(const glm::vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValueTraits<glm::vec3> {
    static glm::vec4 ToVec4(const glm::vec3& v) { return {v, 0}; }
    static glm::vec3 FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValueTraits<glm::vec4> {
    static glm::vec4 ToVec4(const glm::vec4& v) { return v; }
    static glm::vec4 FromVec4(const glm::vec4& v) { return v; }
};

// A reference to a running tween. It reads as dead once the tween was killed, or completed
// and removed (auto-kill, the default), or once its target object was destroyed; every
// operation on a dead handle does nothing. Setters return the handle for chaining:
//
//   m_speedTween.Kill();
//   m_speedTween = TweenTo([this] { return follower->Speed(); },
//                          [this](float v) { follower->SetSpeed(v); }, 25.0f, 2.0f)
//                      .SetEase(Ease::OutQuad)
//                      .OnComplete([this] { arrived = true; });
class Tween {
public:
    Tween() = default;

    bool IsAlive() const;
    explicit operator bool() const { return IsAlive(); }
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played since the delay ran out, and the fraction of the duration they make.
    float Elapsed() const;
    float Progress() const;
    float Duration() const;
    float Delay() const;

    Tween& SetEase(Ease ease);
    // The curve maps the linear fraction [0, 1] to the eased one.
    Tween& SetEase(const FloatCurve& curve);
    Tween& SetDelay(float seconds);
    // Off: the tween stays alive when complete, so that it can be replayed.
    Tween& SetKillWhenDone(bool killWhenDone);
    // On: the tween runs on real frame time, whatever the time scale.
    Tween& SetIgnoreTimeScale(bool ignore);
    // On: values are rounded to whole numbers before they are written.
    Tween& SetSnapping(bool snapping);
    // The tween dies with its target (checked every frame).
    Tween& SetTarget(const EngineObject& target);
    Tween& OnComplete(TweenCallback callback);
    // Runs after each frame's value was written (also on the completing frame).
    Tween& OnUpdate(TweenCallback callback);

    // Start from this value instead of the value read when the tween starts.
    template <class T>
    Tween& From(const T& start);
    // Replays the tween from start to end (and with a new duration when >= 0): it rewinds,
    // keeping its delay, and plays.
    template <class T>
    Tween& ChangeValues(const T& start, const T& end, float duration = -1.0f);
    // Replays towards a new end from the value the tween has now reached.
    template <class T>
    Tween& ChangeEndValue(const T& end, float duration = -1.0f);

    // Stops the tween for good. With complete, it first jumps to its end value and calls
    // its completion callback.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // From the beginning again (including its delay), playing.
    void Restart();
    // Jumps to the end: writes the end value and runs the completion callback.
    void Complete();

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenSystem;
    Tween(uint32_t system, uint32_t slot, uint32_t generation)
        : m_system(system), m_slot(slot), m_generation(generation) {}
    Tween& ChangeRaw(const glm::vec4* start, const glm::vec4& end, float duration);

    uint32_t m_system = 0;
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

// Runs the tweens of one world, once per frame in the tween phase (after Update and the
// frame's routines, before AfterUpdate). Tweens live in pooled slots: after warm-up, making,
// replacing and finishing tweens allocates nothing.
//   auto& tweens = world.GetSystem<TweenSystem>();
//   tweens.To(getter, setter, 1.0f, 0.3f);
class TweenSystem final : public WorldSystem {
public:
    using Vec4Getter = InlineFunction<glm::vec4()>;
    using Vec4Setter = InlineFunction<void(const glm::vec4&)>;

    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The system of the current world (created on first use); null without a world.
    static TweenSystem* Current();

    // A tween of any value reached through a getter and a setter. The start value is read
    // when the tween starts (after its delay). T: float, int, glm::vec2, vec3, vec4.
    template <class T, class Getter, class Setter>
    Tween To(Getter&& getter, Setter&& setter, const T& end, float duration) {
        using Traits = TweenValueTraits<T>;
        return MakeValue(Vec4Getter([g = std::forward<Getter>(getter)]() mutable -> glm::vec4 {
                             return Traits::ToVec4(static_cast<T>(g()));
                         }),
                         Vec4Setter([s = std::forward<Setter>(setter)](const glm::vec4& v) mutable {
                             s(Traits::FromVec4(v));
                         }),
                         nullptr, Traits::ToVec4(end), duration);
    }
    // A tween of a plain float from one value to another, handed to onValue each frame.
    template <class OnValue>
    Tween Value(float from, float to, float duration, OnValue&& onValue) {
        const glm::vec4 start{from, 0, 0, 0};
        return MakeValue(
            nullptr, Vec4Setter([f = std::forward<OnValue>(onValue)](const glm::vec4& v) mutable {
                f(v.x);
            }),
            &start, glm::vec4(to, 0, 0, 0), duration);
    }
    // A rotation reached through a quaternion getter and setter, to Euler angles (degrees).
    template <class Getter, class Setter>
    Tween Rotate(Getter&& getter, Setter&& setter, const glm::vec3& endEuler, float duration,
                 RotatePath path = RotatePath::Shortest) {
        return MakeRotation(
            Vec4Getter([g = std::forward<Getter>(getter)]() mutable {
                const glm::quat q = g();
                return glm::vec4(q.x, q.y, q.z, q.w);
            }),
            Vec4Setter([s = std::forward<Setter>(setter)](const glm::vec4& v) mutable {
                s(glm::quat(v.w, v.x, v.y, v.z));
            }),
            endEuler, duration, path);
    }
    // Swings a vector away from its start by up to punch and back, vibrato times, each swing
    // past the start reaching elasticity (0..1) of the one before; ends on the start value.
    template <class Getter, class Setter>
    Tween Punch(Getter&& getter, Setter&& setter, const glm::vec3& punch, float duration,
                int vibrato = 10, float elasticity = 1.0f) {
        using Traits = TweenValueTraits<glm::vec3>;
        return MakePunch(Vec4Getter([g = std::forward<Getter>(getter)]() mutable {
                             return Traits::ToVec4(g());
                         }),
                         Vec4Setter([s = std::forward<Setter>(setter)](const glm::vec4& v) mutable {
                             s(Traits::FromVec4(v));
                         }),
                         punch, duration, vibrato, elasticity);
    }
    // Calls back once after delay seconds of game time (or real time).
    Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = false);

    // Kills every tween targeting target; returns how many.
    int Kill(const EngineObject& target, bool complete = false);
    void KillAll();
    size_t ActiveCount() const { return m_active; }

    void UpdateTweens() override;

private:
    friend class Tween;

    enum class State : uint8_t { Free, Active, Dead };
    enum class Kind : uint8_t { Value, Rotation, Punch, Call };

    // What a frame's update touches comes first, so that a running tween costs few cache lines.
    struct alignas(64) Slot {
        uint32_t generation = 1;
        State state = State::Free;
        Kind kind = Kind::Value;
        Ease ease = kDefaultEase;
        RotatePath path = RotatePath::Shortest;
        bool playing = false;
        bool complete = false;
        bool hasStart = false;
        bool killWhenDone = true;
        bool ignoreTimeScale = false;
        bool snapping = false;
        bool hasTarget = false;
        bool useCurve = false;
        bool hasOnUpdate = false;  // spares the update a look at a cold cache line
        float delay = 0.0f;
        float duration = 0.0f;
        double elapsed = 0.0;  // includes the delay
        glm::vec4 start{0.0f};
        glm::vec4 end{0.0f};
        glm::vec4 current{0.0f};
        Vec4Setter setter;
        TweenCallback onUpdate;
        Vec4Getter getter;
        TweenCallback onComplete;
        Handle<EngineObject> target;
        int vibrato = 10;
        float elasticity = 1.0f;
        FloatCurve curve;
    };
    static constexpr uint32_t kPageBits = 8;
    static constexpr uint32_t kPageSize = 1u << kPageBits;
    struct Page {
        std::array<Slot, kPageSize> slots;
    };

    static TweenSystem* FromSerial(uint32_t serial);
    Slot& SlotAt(uint32_t index) {
        return m_pages[index >> kPageBits]->slots[index & (kPageSize - 1)];
    }
    // The live slot of a handle, or null (also kills a tween whose target is gone).
    Slot* Resolve(const Tween& tween);

    Tween Allocate(Kind kind, float duration);
    Tween MakeValue(Vec4Getter getter, Vec4Setter setter, const glm::vec4* start,
                    const glm::vec4& end, float duration);
    Tween MakeRotation(Vec4Getter getter, Vec4Setter setter, const glm::vec3& endEuler,
                       float duration, RotatePath path);
    Tween MakePunch(Vec4Getter getter, Vec4Setter setter, const glm::vec3& punch, float duration,
                    int vibrato, float elasticity);
    void Advance(uint32_t index, float deltaTime, float unscaledDeltaTime);
    // Writes the value at linear fraction t of the duration (1 writes the exact end).
    void Apply(Slot& slot, float t);
    void CaptureStart(Slot& slot);
    void Finish(uint32_t index);
    void MarkDead(Slot& slot);
    void Recycle();

    World& m_world;
    uint32_t m_serial;
    std::vector<std::unique_ptr<Page>> m_pages;
    uint32_t m_slotCount = 0;
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_order;  // live and killed slots in creation order
    size_t m_active = 0;
    size_t m_deadCount = 0;  // killed slots waiting for Recycle
};

template <class T>
Tween& Tween::From(const T& start) {
    if (TweenSystem* system = TweenSystem::FromSerial(m_system)) {
        if (TweenSystem::Slot* slot = system->Resolve(*this)) {
            slot->start = TweenValueTraits<T>::ToVec4(start);
            slot->hasStart = true;
        }
    }
    return *this;
}

template <class T>
Tween& Tween::ChangeValues(const T& start, const T& end, float duration) {
    const glm::vec4 from = TweenValueTraits<T>::ToVec4(start);
    return ChangeRaw(&from, TweenValueTraits<T>::ToVec4(end), duration);
}

template <class T>
Tween& Tween::ChangeEndValue(const T& end, float duration) {
    return ChangeRaw(nullptr, TweenValueTraits<T>::ToVec4(end), duration);
}

}  // namespace engine
