#pragma once
#include "engine/anim/Animation.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/FloatCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameSettingsAssets.h"

#include <functional>
#include <memory>

enum class ShakeAndVibrateType : int32_t { Jump = 0, Complete = 1, Hit = 2 };

// Makes a rider's actions seen and felt: the turning wheel, the trail, smoke bursts, wind at
// high speed, the camera's field-of-view kick at the player's jumps, reward pop-ups, camera
// shakes with vibrations, and the finish glide that turns the rider about and crowns the
// winner. It sits on the rider's object: the finish moves and turns that object.
class EffectsController : public engine::Component {
public:
    std::shared_ptr<EffectsSettings> settings;
    // Level complete effect
    float targetXPosition = 0.0f;
    float absoltuePositionOffset = 6.5f;
    engine::Handle<engine::SceneObject> crown;
    // What marks the player's rider in the bunch (over its head); the crown takes its place
    // at the finish.
    engine::Handle<engine::SceneObject> marker;
    // Wind effect
    bool isWindEffect = true;
    engine::Handle<engine::ParticleSystem> windPartilce;
    engine::Handle<engine::SplineFollower> splineFollower;
    // FOV effect
    engine::Handle<engine::VirtualCamera> playerCamera;
    // Smoke effect
    engine::Handle<engine::ParticleSystem> smoke;
    // Trail
    engine::Handle<engine::SceneObject> trail;
    // WheelAnimation
    engine::Handle<engine::Animation> wheelAnimation;

    void WheelRotation(bool rotation);
    void DoWinEffect(int seat, float fihishAbsolutePosition, std::function<void()> callback);
    void ShakeCameraAndVibrate(ShakeAndVibrateType type);
    void DOFieldOfViewEffect();
    void SmokeActive(bool active);
    void DOSmokeEffect();
    void AddReward(int coinsCount);
    void SetTrailActive(bool active);

    float StartFieldOfView() const { return startFieldOfView; }

    // The side-step of the finish glide: the local x and z at t (0..1) for a rider that
    // started it at x0, z0 and settles at targetX.
    static glm::vec2 SideStepAt(float x0, float z0, float targetX, float t);
    static void SideStepCurves(float x0, float z0, float targetX, engine::FloatCurve& x,
                               engine::FloatCurve& z);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CheckSpeed(float delay);
    engine::Routine DOLocalMoveX();
    engine::Routine DOSmokeEffectCourutine();

    float startFieldOfView = 0.0f;
    engine::Tween winTwinner;
    engine::Tween windParticleEmmisiontwinner;
    engine::Tween fieldOfViewTwinner;
    engine::Tween winRotationTween;
};
