/*
 * Builds ready-made tweens for transforms and cameras on top of the current world's TweenSystem.
 * Each transform shortcut passes a small factory to OnTransform, which finds the system, gives the
 * factory a handle to capture, and makes the transform the tween's target. That target is what
 * KillTweensOf matches and what ends the tween when the object is destroyed. Without a current
 * world, the shortcuts return a dead handle, on which chained setters do nothing.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

template <class Make>
Tween OnTransform(Transform& transform, Make&& make) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        return {};
    }
    return make(*system, Handle<Transform>(transform)).SetTarget(transform);
}

}  // namespace

Tween TweenLocalPosition(Transform& transform, const glm::vec3& end, float duration) {
    // The outer lambda may capture by reference because OnTransform calls it before returning. The
    // getter and setter outlive this call, so they capture only the handle, by value.
    return OnTransform(transform, [&](TweenSystem& s, Handle<Transform> t) {
        return s.To<glm::vec3>([t] { return t->LocalPosition(); },
                               [t](const glm::vec3& v) { t->SetLocalPosition(v); }, end, duration);
    });
}

Tween TweenPosition(Transform& transform, const glm::vec3& end, float duration) {
    return OnTransform(transform, [&](TweenSystem& s, Handle<Transform> t) {
        return s.To<glm::vec3>([t] { return t->Position(); },
                               [t](const glm::vec3& v) { t->SetPosition(v); }, end, duration);
    });
}

Tween TweenLocalPositionX(Transform& transform, float end, float duration) {
    return OnTransform(transform, [&](TweenSystem& s, Handle<Transform> t) {
        return s.To<float>([t] { return t->LocalPosition().x; },
                           [t](float x) {
                               // The whole position is read again on each write, so y and z keep
                               // whatever other code or tweens gave them: writing x = 5 over (1,
                               // 2, 3) gives (5, 2, 3).
                               glm::vec3 p = t->LocalPosition();
                               p.x = x;
                               t->SetLocalPosition(p);
                           },
                           end, duration);
    });
}

Tween TweenLocalScale(Transform& transform, const glm::vec3& end, float duration) {
    return OnTransform(transform, [&](TweenSystem& s, Handle<Transform> t) {
        return s.To<glm::vec3>([t] { return t->LocalScale(); },
                               [t](const glm::vec3& v) { t->SetLocalScale(v); }, end, duration);
    });
}

Tween TweenLocalScale(Transform& transform, float uniformEnd, float duration) {
    return TweenLocalScale(transform, glm::vec3(uniformEnd), duration);
}

// From no rotation to (0, 270, 0), Shortest turns 90 degrees the other way, while Euler sweeps
// through all 270.
Tween TweenLocalRotation(Transform& transform, const glm::vec3& endEuler, float duration,
                         RotatePath path) {
    return OnTransform(transform, [&](TweenSystem& s, Handle<Transform> t) {
        return s.Rotate([t] { return t->LocalRotation(); },
                        [t](const glm::quat& q) { t->SetLocalRotation(q); }, endEuler, duration,
                        path);
    });
}

Tween TweenRotation(Transform& transform, const glm::vec3& endEuler, float duration,
                    RotatePath path) {
    return OnTransform(transform, [&](TweenSystem& s, Handle<Transform> t) {
        return s.Rotate([t] { return t->Rotation(); },
                        [t](const glm::quat& q) { t->SetRotation(q); }, endEuler, duration, path);
    });
}

Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                 float elasticity) {
    return OnTransform(transform, [&](TweenSystem& s, Handle<Transform> t) {
        return s.Punch([t] { return t->LocalScale(); },
                       [t](const glm::vec3& v) { t->SetLocalScale(v); }, punch, duration, vibrato,
                       elasticity);
    });
}

Tween TweenFieldOfView(Camera& camera, float end, float duration) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        return {};
    }
    const Handle<Camera> c(camera);
    // The target is the camera itself, so KillTweensOf must be given the camera, not its
    // transform, to stop this tween.
    return system
        ->To<float>([c] { return c->fieldOfView; }, [c](float v) { c->fieldOfView = v; }, end,
                    duration)
        .SetTarget(camera);
}

Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    TweenSystem* system = TweenSystem::Current();
    // Without a world the callback is dropped and never runs. No target is set here, so
    // KillTweensOf cannot reach the call unless the caller adds one with SetTarget.
    return system ? system->DelayedCall(delay, std::move(callback), ignoreTimeScale) : Tween{};
}

int KillTweensOf(const EngineObject& object, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    // Zero means either that nothing matched or that there is no current world.
    return system ? system->Kill(object, complete) : 0;
}

}  // namespace engine
