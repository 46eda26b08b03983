#pragma once
// Tweens: values that move from where they are to a target over time, with an easing.
// They run in the current world's TweenSystem, once per frame after Update.
//
//   engine::Tween t = engine::TweenLocalPosition(transform, {0, 2, 0}, 0.5f)
//                         .SetEase(engine::Ease::OutBack)
//                         .OnComplete([this] { Land(); });
//   engine::TweenTo([this] { return m_speed; }, [this](float v) { m_speed = v; }, 25.0f, 2.0f);
//   engine::DelayedCall(1.5f, [this] { Hide(); });
//   t.Kill();  // safe on a dead handle
//
// Anything with a getter and a setter can be tweened through TweenTo; UI and other modules
// build their shortcuts on it and call SetTarget so that the tween dies with its object.
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class Camera;

// The value type follows the end value (float, int, glm::vec2, vec3, vec4): 25 makes an int
// tween, 25.0f a float one. A dead handle when there is no current world.
template <class T, class Getter, class Setter>
Tween TweenTo(Getter&& getter, Setter&& setter, const T& end, float duration) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->To<T>(std::forward<Getter>(getter), std::forward<Setter>(setter), end,
                                  duration)
                  : Tween{};
}
template <class OnValue>
Tween TweenValue(float from, float to, float duration, OnValue&& onValue) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->Value(from, to, duration, std::forward<OnValue>(onValue)) : Tween{};
}

Tween TweenLocalPosition(Transform& transform, const glm::vec3& end, float duration);
Tween TweenPosition(Transform& transform, const glm::vec3& end, float duration);
Tween TweenLocalPositionX(Transform& transform, float end, float duration);
Tween TweenLocalScale(Transform& transform, const glm::vec3& end, float duration);
Tween TweenLocalScale(Transform& transform, float uniformEnd, float duration);
// Rotations to Euler angles (degrees, applied z, x, y).
Tween TweenLocalRotation(Transform& transform, const glm::vec3& endEuler, float duration,
                         RotatePath path = RotatePath::Shortest);
Tween TweenRotation(Transform& transform, const glm::vec3& endEuler, float duration,
                    RotatePath path = RotatePath::Shortest);
// A springy scale kick around the current local scale; see TweenSystem::Punch.
Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween TweenFieldOfView(Camera& camera, float end, float duration);
// Calls back after delay seconds of game time, or of real time when ignoreTimeScale.
Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = false);
// Kills every tween whose target is object; returns how many.
int KillTweensOf(const EngineObject& object, bool complete = false);

}  // namespace engine
