/*
 * Runs a rider's visual effects and its finish sequence. OnEnable has to come first: it fetches
 * the settings the other effects read, saves the camera's resting field of view and, where wind is
 * wanted, starts the routine that polls the follower's speed until the level is won. The finish
 * layers three motions: the follower glides along the track, the transform turns, and a routine
 * sidesteps in local space. Tweens are kept in members so that OnDisable can kill them.
 */
#include "game/race/EffectsController.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/FloatCurve.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/HapticManager.h"
#include "game/level/LevelManager.h"
#include "game/race/RiderSettings.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cstring>

namespace {

// Compares the name with each value's own name, from 0 up to InOutBounce, so a value placed after
// that one would not be found. An unknown name gives Linear.
engine::Ease EaseByName(const std::string& name) {
    for (int e = 0; e <= static_cast<int>(engine::Ease::InOutBounce); ++e) {
        if (name == engine::EaseName(static_cast<engine::Ease>(e))) {
            return static_cast<engine::Ease>(e);
        }
    }
    return engine::Ease::Linear;
}

}  // namespace

void EffectsController::OnEnable() {
    settings = RiderEffectsSettings();
    if (isWindEffect) {
        if (engine::ParticleSystem* wind = windPartilce.Get()) {
            // Emission starts at zero so that no full-strength wind shows before CheckSpeed first
            // ramps it up.
            wind->emission.rateOverTime = 0.0f;
        }
        StartRoutine(CheckSpeed(settings->CheckDelay));
    }
    if (engine::VirtualCamera* camera = playerCamera.Get()) {
        startFieldOfView = camera->lens.fieldOfView;
    }
}

void EffectsController::OnDisable() {
    winTwinner.Kill();
    windParticleEmmisiontwinner.Kill();
    fieldOfViewTwinner.Kill();
    winRotationTween.Kill();
}

void EffectsController::WheelRotation(bool rotation) {
    engine::Animation* wheel = wheelAnimation.Get();
    if (!wheel) {
        return;
    }
    if (rotation) {
        wheel->Play();
    } else {
        wheel->Stop();
    }
}

void EffectsController::ShakeCameraAndVibrate(ShakeAndVibrateType type) {
    CameraImpulseType impulse;
    engine::HapticPattern pattern;
    switch (type) {
        case ShakeAndVibrateType::Jump:
            impulse = CameraImpulseType::Heavy;
            pattern = engine::HapticPattern::MediumImpact;
            break;
        case ShakeAndVibrateType::Complete:
            impulse = CameraImpulseType::Medium;
            pattern = engine::HapticPattern::Success;
            break;
        case ShakeAndVibrateType::Hit:
            impulse = CameraImpulseType::Medium;
            pattern = engine::HapticPattern::Warning;
            break;
        default:
            // Leaves before impulse and pattern are read, since no case has set them.
            return;
    }
    if (EffectsManager* effects = EffectsManager::Instance()) {
        effects->ShakeCamera(impulse);
    }
    if (HapticManager* haptics = HapticManager::Instance()) {
        haptics->Vibrate(pattern);
    }
}

void EffectsController::AddReward(int coinsCount) {
    EffectsManager* effects = EffectsManager::Instance();
    if (!effects) {
        return;
    }
    effects->ShowRewardBurstScreenSpace(coinsCount, std::nullopt, std::nullopt, -1);
    effects->ShowTextScreenSpace(fmt::format("+{}", coinsCount), engine::Color(0, 1, 0, 1), -1);
}

void EffectsController::SmokeActive(bool active) {
    if (engine::ParticleSystem* particles = smoke.Get()) {
        particles->GetSceneObject().SetActive(active);
    }
}

void EffectsController::DOSmokeEffect() {
    if (IsLive()) {
        StartRoutine(DOSmokeEffectCourutine());
    }
}

engine::Routine EffectsController::DOSmokeEffectCourutine() {
    if (engine::ParticleSystem* particles = smoke.Get()) {
        particles->Play();
    }
    co_await engine::WaitSeconds{settings->SmokeDuration};
    // Looked up again because the smoke may have been destroyed during the wait.
    if (engine::ParticleSystem* particles = smoke.Get()) {
        particles->Stop();
    }
}

void EffectsController::SetTrailActive(bool active) {
    if (engine::SceneObject* object = trail.Get()) {
        object->SetActive(active);
    }
}

engine::Routine EffectsController::CheckSpeed(float delay) {
    using Devavuzavez::Core::LevelManager;
    while (true) {
        engine::ParticleSystem* wind = windPartilce.Get();
        LevelManager* manager = LevelManager::Instance();
        if (manager && manager->LevelState() == LevelManager::LevelStateType::Won) {
            if (wind) {
                wind->GetSceneObject().SetActive(false);
            }
            co_return;
        }
        const engine::SplineFollower* follower = splineFollower.Get();
        const float speed = follower ? follower->Speed() : 0.0f;
        if (wind) {
            engine::SceneObject& object = wind->GetSceneObject();
            // The object's own active flag remembers whether the wind is already on, so the ramp
            // starts when the speed reaches the threshold and is not restarted at each check while
            // it stays above.
            if (speed >= settings->SpeedToPlay && !object.ActiveItself()) {
                object.SetActive(true);
                windParticleEmmisiontwinner.Kill();
                // The tween outlives this call, so it holds a handle and checks it at each step
                // rather than keeping a raw pointer.
                engine::Handle<engine::ParticleSystem> handle = wind;
                windParticleEmmisiontwinner =
                    engine::TweenValue(0.0f, static_cast<float>(settings->MaxRateOverTime),
                                       settings->EmmisionTwinnerDuration,
                                       [handle](float rate) {
                                           if (engine::ParticleSystem* p = handle.Get()) {
                                               p->emission.rateOverTime = rate;
                                           }
                                       })
                        .SetTarget(*this);
            } else if (speed <= settings->SpeedToPlay && object.ActiveItself()) {
                object.SetActive(false);
                windParticleEmmisiontwinner.Kill();
                wind->emission.rateOverTime = 0.0f;
            }
        }
        co_await engine::WaitSeconds{delay};
    }
}

void EffectsController::DOFieldOfViewEffect() {
    engine::VirtualCamera* camera = playerCamera.Get();
    if (!camera) {
        return;
    }
    // Starts from the resting value saved in OnEnable, not from the current one, so repeated
    // effects cannot add up to an ever wider view.
    const float start = startFieldOfView;
    const float wide = start + settings->FieldOfViewOffest;
    const float duration = settings->FieldOfViewEffectDuration;
    const engine::Ease ease = EaseByName(settings->Ease);
    engine::Handle<engine::VirtualCamera> handle = camera;
    auto setFieldOfView = [handle](float value) {
        if (engine::VirtualCamera* c = handle.Get()) {
            c->lens.fieldOfView = value;
        }
    };
    // The view widens in a third of the duration and returns in two thirds: 0.9 s splits into 0.3
    // and 0.6.
    fieldOfViewTwinner =
        engine::TweenValue(start, wide, duration / 3.0f, setFieldOfView)
            .SetEase(ease)
            .SetTarget(*this)
            .OnComplete([this, start, wide, duration, ease, setFieldOfView] {
                fieldOfViewTwinner =
                    engine::TweenValue(wide, start, duration / 1.5f, setFieldOfView)
                        .SetEase(ease)
                        .SetTarget(*this);
            });
}

// The callback runs once the glide along the track completes, or at once when there is no
// follower, so a caller's last steps are not lost. The sidestep and the turn are started before
// that check and do not depend on a follower.
void EffectsController::DoWinEffect(int seat, float fihishAbsolutePosition,
                                    std::function<void()> callback) {
    if (engine::SceneObject* markerObject = marker.Get()) {
        markerObject->SetActive(false);
    }
    if (seat == 1) {
        if (engine::SceneObject* crownObject = crown.Get()) {
            crownObject->SetActive(true);
        }
    }
    if (IsLive()) {
        StartRoutine(DOLocalMoveX());
    }
    winRotationTween.Kill();
    winRotationTween = engine::TweenRotation(GetTransform(), settings->WinPlayerRotation,
                                             settings->WinEffectDuration)
                           .SetTarget(*this);
    engine::SplineFollower* follower = splineFollower.Get();
    if (!follower) {
        if (callback) {
            callback();
        }
        return;
    }
    engine::Handle<engine::SplineFollower> handle = follower;
    winTwinner.Kill();
    // Glides from wherever the follower is now; with the finish at 500 and an offset of 10 it ends
    // at 510.
    winTwinner =
        engine::TweenValue(follower->Distance(), fihishAbsolutePosition + absoltuePositionOffset,
                           settings->WinEffectDuration,
                           [handle](float distance) {
                               if (engine::SplineFollower* f = handle.Get()) {
                                   f->SetDistance(distance);
                               }
                           })
            .SetTarget(*this);
    // The callback may be larger than a tween keeps inline: it waits here until the glide ends.
    auto pending = std::make_shared<std::function<void()>>(std::move(callback));
    winTwinner.OnComplete([pending] {
        if (*pending) {
            (*pending)();
        }
    });
}

void EffectsController::SideStepCurves(float x0, float z0, float targetX, engine::FloatCurve& x,
                                       engine::FloatCurve& z) {
    // One unit against the sign of x0, held within 4 either way: 3 gives 2, 0.5 gives -0.5, 0
    // gives 1 and 8 gives 4. Halfway through, the rider is at this x and 5 units ahead in z; it
    // ends at targetX with z back at z0.
    const float swerve = std::clamp(x0 > 0.0f ? x0 - 1.0f : x0 + 1.0f, -4.0f, 4.0f);
    x = engine::FloatCurve{{0.0f, x0}, {0.5f, swerve}, {1.0f, targetX}};
    z = engine::FloatCurve{{0.0f, z0}, {0.5f, z0 + 5.0f}, {1.0f, z0}};
}

// Samples the same curves DOLocalMoveX rides, so a caller can learn the position at t from 0 to 1
// without moving anything.
glm::vec2 EffectsController::SideStepAt(float x0, float z0, float targetX, float t) {
    engine::FloatCurve x;
    engine::FloatCurve z;
    SideStepCurves(x0, z0, targetX, x, z);
    return {x.Evaluate(t), z.Evaluate(t)};
}

engine::Routine EffectsController::DOLocalMoveX() {
    // Half as long again as the glide: with a WinEffectDuration of 2 the sidestep takes 3 s and is
    // still running when the glide ends.
    const float duration = settings->WinEffectDuration * 1.5f;
    const glm::vec3 start = GetTransform().LocalPosition();
    engine::FloatCurve curveX;
    engine::FloatCurve curveZ;
    SideStepCurves(start.x, start.z, targetXPosition, curveX, curveZ);
    float timer = 0.0f;
    while (timer < duration) {
        // The timer moves on before the curves are read, so the last pass samples at a t of 1 or
        // just over, not short of the end.
        timer += engine::Time::DeltaTime();
        const float t = timer / duration;
        // Only x and z follow the curves; the height is read afresh each frame, so changes made to
        // it elsewhere are kept.
        GetTransform().SetLocalPosition(
            {curveX.Evaluate(t), GetTransform().LocalPosition().y, curveZ.Evaluate(t)});
        co_await engine::NextFrame{};
    }
}
