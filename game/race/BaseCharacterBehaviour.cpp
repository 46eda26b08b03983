/*
 * CheckGroundAndRotaion is the regular step: it updates the ride figures, lines up the probes,
 * sets the rider on the ground and tweens the body towards localRotation. Contacts change the
 * state through SetPlayerState and start routines that run across frames; the knock-back and the
 * jump both end by asking for RideOrIdle(). Gradual speed changes go through accelerationTwinner,
 * which writes currentSpeed and, outside a jump, the follower's speed. While jump is set, the flip
 * alone turns the body. OnEnable has to come first, since later steps dereference the settings it
 * obtains.
 */
#include "game/race/BaseCharacterBehaviour.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/LevelManager.h"
#include "game/race/EffectsController.h"
#include "game/race/FinishComponent.h"
#include "game/race/LevelBehaviour.h"
#include "game/race/ObstacleBehaviour.h"
#include "game/race/RiderSettings.h"
#include "game/race/SpeedUpZoneBehaviour.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

using Devavuzavez::Core::LevelManager;

BaseCharacterBehaviour::~BaseCharacterBehaviour() = default;

void BaseCharacterBehaviour::SetPlayerState(PlayerState value) {
    // Complete is final: a knock-back or jump routine that ends after the finish line still asks
    // for Ride or Idle, and must not set the rider going again.
    if (playerState != PlayerState::Complete) {
        playerState = value;
    }
}

void BaseCharacterBehaviour::OnEnable() {
    VadivurarUrarerSettings& root = RiderRootSettings();
    rotationGOMaxZ = root.RotationGOMaxZ;
    rotationGOMinZ = root.RotationGOMinZ;
    rotationGOTurnMultiplier = root.RotationGOTurnMultiplier;
    rotationGOBackTurnMultiplier = root.RotationGOBackTurnMultiplier;
    // A rider without settings gets default ones, because the rest of the class dereferences
    // transportSettings unchecked.
    if (!transportSettings) {
        transportSettings = std::make_shared<TransportSettings>();
    }
    // Cleared first, since enabling again would otherwise add the two keys twice. Speed 0 maps to
    // the nearest look distance, the settings' MaxSpeed to the farthest.
    lookRotationYTransformPositionZ.keys.clear();
    lookRotationYTransformPositionZ.AddKey(0.0f, rotationGOMinZ);
    lookRotationYTransformPositionZ.AddKey(transportSettings->MaxSpeed, rotationGOMaxZ);
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelStart.Add(this, &BaseCharacterBehaviour::OnLevelStart);
        manager->OnLevelWin.Add(this, &BaseCharacterBehaviour::OnLevelEnd);
        manager->OnLevelLose.Add(this, &BaseCharacterBehaviour::OnLevelEnd);
    }
    jumpSettings = RiderJumpSettings();
    maxSpeed = transportSettings->MaxSpeed;
}

// Undoes OnEnable's subscriptions and stops the tweens, whose steps would otherwise go on moving a
// disabled rider.
void BaseCharacterBehaviour::OnDisable() {
    rotationTwinner.Kill();
    accelerationTwinner.Kill();
    doPunchTween.Kill();
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelStart.Remove(this, &BaseCharacterBehaviour::OnLevelStart);
        manager->OnLevelWin.Remove(this, &BaseCharacterBehaviour::OnLevelEnd);
        manager->OnLevelLose.Remove(this, &BaseCharacterBehaviour::OnLevelEnd);
    }
}

void BaseCharacterBehaviour::OnLevelStart() {
    if (EffectsController* effects = effectsController.Get()) {
        effects->WheelRotation(true);
    }
}

// Retargets the speed after a change of throttle or top speed. With the throttle released the
// rider slows to MinSpeed, not to a stop. In Hit, WaitForStart and Complete nothing happens, so a
// call made during a knock-back does not lift the speed off zero.
void BaseCharacterBehaviour::ChangeSpeed() {
    const float target = isInput ? maxSpeed : transportSettings->MinSpeed;
    const float fullRangeTime =
        isInput ? transportSettings->AccelerationDuration : transportSettings->DecelerationDuration;
    switch (GetPlayerState()) {
        // In the air only currentSpeed changes; the follower keeps the speed it had at take-off.
        case PlayerState::Jump:
            DOSpeedAcceleration(maxSpeed, target, fullRangeTime, false, true);
            break;
        case PlayerState::Ride:
        case PlayerState::Idle:
            DOSpeedAcceleration(maxSpeed, target, fullRangeTime, true, true);
            break;
        default:
            break;
    }
}

// Tweens from the follower's actual speed to targetValue. With needCalculateDuration, maxDuration
// is the time for the full range and is scaled to the part still to cover, so a small correction
// does not take as long as a full start.
void BaseCharacterBehaviour::DOSpeedAcceleration(float maxSpeedValue, float targetValue,
                                                 float maxDuration, bool isSplineSpeedUpdate,
                                                 bool needCalculateDuration) {
    accelerationTwinner.Kill();
    engine::SplineFollower* follower = splineFollower.Get();
    const float speed = follower ? follower->Speed() : 0.0f;
    float duration = maxDuration;
    if (needCalculateDuration) {
        // A top speed of 0 (a finished rider) would make the fraction meaningless: jump there.
        const float fraction =
            maxSpeedValue > 0.0f
                ? (speed > targetValue ? speed : maxSpeedValue - speed) / maxSpeedValue
                : 0.0f;
        // With a top speed of 20 and maxDuration 2, speeding up from 5 to 20 gives (20 - 5) / 20 =
        // 0.75, so 1.5 s. Slowing from 15 to 5 uses the present speed instead: 15 / 20, again 1.5
        // s. The floor at 0 covers a speed above maxSpeedValue.
        duration = std::max(0.0f, fraction * maxDuration);
    }
    accelerationTwinner = engine::TweenValue(speed, targetValue, duration,
                                             [this, isSplineSpeedUpdate](float value) {
                                                 // StopAtFinish zeroes the speeds without killing
                                                 // this tween; the check keeps a late step from
                                                 // writing a speed back.
                                                 if (GetPlayerState() == PlayerState::Complete) {
                                                     accelerationTwinner.Pause();
                                                     return;
                                                 }
                                                 currentSpeed = value;
                                                 if (isSplineSpeedUpdate) {
                                                     if (auto* f = splineFollower.Get()) {
                                                         f->SetSpeed(value);
                                                     }
                                                 }
                                             })
                              .SetEase(engine::Ease::OutQuad)
                              .SetTarget(*this);
}

bool BaseCharacterBehaviour::CheckGround(const glm::vec3& origin, float radius,
                                         const glm::vec3& direction, engine::RaycastHit& hit,
                                         float maxDistance, uint32_t layerMask) const {
    return GetWorld().GetSystem<engine::PhysicsWorld>().SphereCast(origin, radius, direction, hit,
                                                                   maxDistance, layerMask);
}

// The holder carries probes A and B along with the rider's sideways offset but stays at height 0,
// so ground corrections to the rider do not move the probes. Probe C follows only in z and keeps
// its own x, which is what makes the lean angle depend on the offset.
void BaseCharacterBehaviour::SynhcronyzeGOPositions() {
    engine::Transform& self = GetTransform();
    const glm::vec3 local = self.LocalPosition();
    if (engine::Transform* holder = raycastObjectParent.Get()) {
        holder->SetLocalPosition({local.x, 0.0f, local.z});
    }
    if (engine::Transform* probeC = raycastCube2.Get()) {
        glm::vec3 c = probeC->LocalPosition();
        c.z = local.z;
        probeC->SetLocalPosition(c);
    }
    // Draws the body gently back to the rider's origin: a frame of 0.02 s closes 1.6% of the gap.
    if (engine::Transform* body = rotatationTranform.Get()) {
        body->SetLocalPosition(
            engine::Lerp(body->LocalPosition(), glm::vec3(0.0f), engine::Time::DeltaTime() * 0.8f));
    }
}

void BaseCharacterBehaviour::CountStanding() {
    const PlayerState state = GetPlayerState();
    const engine::SplineFollower* follower = splineFollower.Get();
    if (state == PlayerState::WaitForStart || state == PlayerState::Complete || !follower) {
        return;
    }
    // Measured against the settings' MaxSpeed, not the boosted maxSpeed, so a speed-up zone does
    // not raise the threshold.
    if (follower->Speed() < transportSettings->MaxSpeed * 0.2f) {
        const double frame = engine::Time::DeltaTime();
        rideStats.standingTime += frame;
        rideStats.currentStand += frame;
        rideStats.longestStand = std::max(rideStats.longestStand, rideStats.currentStand);
    } else {
        rideStats.currentStand = 0.0;
    }
}

void BaseCharacterBehaviour::FollowPace() {
    const PlayerState state = GetPlayerState();
    const engine::SplineFollower* follower = splineFollower.Get();
    if (state == PlayerState::WaitForStart || state == PlayerState::Complete || !follower) {
        return;
    }
    const float along = follower->Distance();
    const float frame = engine::Time::DeltaTime();
    // The first frame after the start only records the position, as a rate needs two. The negative
    // m_paceTime marks that no start has been seen yet.
    if (m_paceTime < 0.0f) {
        m_paceTime = 0.0f;
        m_paceAlong = along;
        return;
    }
    // A paused frame has no duration to divide by; m_paceAlong is left alone, so movement is
    // counted in the next real frame.
    if (frame <= 0.0f) {
        return;
    }
    m_paceTime += frame;
    // Knocks push the rider back along the path: they count against its pace.
    const float rate = (along - m_paceAlong) / frame;
    m_paceAlong = along;
    // Early on the weight is frame / m_paceTime, which gives the plain average since the start: 1
    // on the first measured frame, 0.5 on the second if both are equally long. After
    // recentPaceTime it settles at frame / recentPaceTime, about 0.0033 for 0.02 s over 6 s, so
    // old frames fade out.
    const float weight =
        std::min(1.0f, frame / std::min(m_paceTime, std::max(recentPaceTime, frame)));
    m_recentPace += (rate - m_recentPace) * weight;
}

// The figures come before the probe checks, so they are kept even without probes or ground. The
// probes must be lined up before the casts, which read their world positions.
void BaseCharacterBehaviour::CheckGroundAndRotaion() {
    CountStanding();
    FollowPace();
    SynhcronyzeGOPositions();
    engine::Transform* probeA = raycastCube1.Get();
    engine::Transform* probeB = raycastCube.Get();
    if (!probeA || !probeB) {
        return;
    }
    const glm::vec3 a = probeA->Position();
    const glm::vec3 down = engine::SafeNormalize(probeB->Position() - a);
    engine::RaycastHit hit;
    // With no ground within 30 units, height and rotation stay as they are for this frame.
    if (!CheckGround(a, sphereCastRadius, down, hit, 30.0f, ignoreLayer)) {
        return;
    }
    engine::Transform& self = GetTransform();
    glm::vec3 position = self.Position();
    position.y = hit.point.y + playerYOffset;
    self.SetPosition(position);

    if (GetPlayerState() == PlayerState::Complete) {
        localRotation = glm::vec3(0.0f);
    } else if (engine::Transform* probeC = raycastCube2.Get()) {
        const glm::vec3 toC = probeC->Position() - a;
        engine::RaycastHit leanHit;
        // If this ray hits nothing, the previous pitch and lean stay the target.
        if (GetWorld().GetSystem<engine::PhysicsWorld>().Raycast(a, engine::SafeNormalize(toC),
                                                                 leanHit)) {
            // Pitch grows with speed: at 20 with the divider 2 it is 10.
            localRotation.x = currentSpeed / xRotationBySpeedDivider;
            if (leanHit.collider && leanHit.collider->GetSceneObject().HasTag(DontRotationGO)) {
                localRotation.z = 0.0f;
            } else {
                // The angle between straight down and the line to probe C widens as the rider
                // moves off C's x; the sign then follows the side of the path.
                const float angle = engine::Angle(toC, probeB->Position() - a);
                localRotation.z = self.LocalPosition().x >= 0.0f ? angle : -angle;
            }
        }
    }
    DOLocalRotation(rotationTwinner, rotationSpeed);
}

void BaseCharacterBehaviour::DOLocalRotation(engine::Tween& handle, float duration) {
    // Killed before the jump test, so a rotation tween started on the ground cannot fight the
    // flip.
    handle.Kill();
    if (jump) {
        return;  // in the air only the flip turns the body
    }
    engine::Transform* body = rotatationTranform.Get();
    if (!body) {
        return;
    }
    const PlayerState state = GetPlayerState();
    if (engine::Transform* look = lookRotationYTransform.Get();
        look && state != PlayerState::Complete && state != PlayerState::WaitForStart) {
        // The body is turned to the look target only to read the yaw, then put back, so the tween
        // starts from its real rotation.
        const glm::quat remembered = body->LocalRotation();
        body->LookAt(*look);
        localRotation.y = body->LocalEulerAngles().y;
        body->SetLocalRotation(remembered);
    }
    handle = engine::TweenLocalRotation(*body, localRotation, duration).SetTarget(*this);
}

void BaseCharacterBehaviour::CollisionEnter(const engine::Collision& collision) {
    if (!collision.object) {
        return;
    }
    if (auto* obstacle = collision.object->GetComponent<ObstacleBehaviour>()) {
        ++rideStats.obstacleHits;
        SetPlayerState(PlayerState::Hit);
        // The obstacle's figures are passed as plain numbers before Hit() runs, so the routine
        // never needs the obstacle again.
        StartRoutine(HitEffect(obstacle->DowngradeSpeedEffectDuration(),
                               obstacle->ReboundDistancePerStep()));
        obstacle->Hit();
    } else if (auto* zone = collision.object->GetComponent<SpeedUpZoneBehaviour>()) {
        StartRoutine(SpeedUpEffect(zone->MaxSpeedMultiplier(), zone->EffectDuration()));
        OnSpeedUpZone();
    }
}

void BaseCharacterBehaviour::TriggerEnter(engine::Collider& other) {
    if (auto* finish = other.GetComponent<FinishComponent>()) {
        finishAbsolutePosition = finish->GetFinishAbsolutePosition();
        // Only the first crossing sets the time; a negative value means not finished yet.
        if (rideStats.finishTime < 0.0) {
            rideStats.finishTime = engine::Time::GameTime();
        }
        if (LevelBehaviour* level = levelBehaviour.Get()) {
            // The seat and finish position are set before the state, so that what a subclass does
            // on entering Complete can use them.
            seat = level->OnFinish(*this);
        }
        SetPlayerState(PlayerState::Complete);
    } else if (other.GetSceneObject().HasTag(TrampolineTag)) {
        SetPlayerState(PlayerState::Jump);
    }
}

// Stops the rider dead and slides it back along the path a step per frame until effectTime has run
// out. The acceleration tween is killed first, or its next step would restore the speed.
engine::Routine BaseCharacterBehaviour::HitEffect(float effectTime, float positionOffsetPerStep) {
    accelerationTwinner.Kill();
    currentSpeed = 0.0f;
    if (auto* follower = splineFollower.Get()) {
        follower->SetSpeed(0.0f);
    }
    while (effectTime > 0.0f) {
        if (auto* follower = splineFollower.Get()) {
            follower->SetDistance(follower->Distance() - positionOffsetPerStep);
        }
        effectTime -= engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    SetPlayerState(RideOrIdle());
}

// Raises the top speed for a while; overlapping zones stack. From 20, two zones of 1.5 give 30 and
// then 45, with 20 and 30 in speedUpList. Whichever effect ends first takes back 30 and the other
// 20, so the starting value returns whatever the order.
engine::Routine BaseCharacterBehaviour::SpeedUpEffect(float speedMultiplier, float duration) {
    speedUpList.push_back(maxSpeed);
    maxSpeed *= speedMultiplier;
    ChangeSpeed();
    co_await engine::WaitSeconds{duration};
    if (!speedUpList.empty()) {
        maxSpeed = speedUpList.back();
        speedUpList.pop_back();
    }
    ChangeSpeed();
}

engine::Routine BaseCharacterBehaviour::TrampolineJump(glm::vec3 flipAngle, float jumpPower,
                                                       bool isFOV, std::function<void()> callback) {
    // A second request in the air only resets the state; the running jump goes on and this call's
    // callback is not run.
    if (jump) {
        SetPlayerState(RideOrIdle());
        co_return;
    }
    if (EffectsController* effects = effectsController.Get()) {
        effects->SmokeActive(false);
    }
    jump = true;
    OnJumpStarted();
    const float jumpDuration = jumpSettings->JumpDuration;
    StartRoutine(DOFlip(flipAngle, jumpDuration * jumpSettings->FlipMultiplier));
    if (isFOV) {
        if (EffectsController* effects = effectsController.Get()) {
            effects->DOFieldOfViewEffect();
        }
    }
    engine::Transform& self = GetTransform();
    engine::Transform* body = rotatationTranform.Get();
    float timer = 0.0f;
    float startY = 0.0f;
    if (body) {
        // The body becomes the rider's sibling, so its height no longer follows the rider's ground
        // corrections. startY is read afterwards to be in the same space as the rider's local
        // position.
        body->SetParent(self.Parent(), true);
        startY = body->LocalPosition().y;
    }
    const float exitTime = jumpDuration / 1.1f;
    while (timer < jumpDuration) {
        // Rebuilt each frame because the landing height is the rider's present one, which changes
        // with the ground below.
        m_jumpArc.keys.resize(3);
        m_jumpArc.keys[0] = engine::Keyframe(0.0f, startY);
        m_jumpArc.keys[1] = engine::Keyframe(0.5f, startY + jumpPower);
        m_jumpArc.keys[2] = engine::Keyframe(1.0f, self.LocalPosition().y);
        timer += engine::Time::DeltaTime();
        const float height = std::abs(m_jumpArc.Evaluate(timer / jumpDuration));
        if (body) {
            const glm::vec3 local = self.LocalPosition();
            body->SetLocalPosition({local.x, height, local.z});
        }
        // With a jumpDuration of 1.1 s this happens at 1.0 s; the added time ends the loop after
        // one more frame.
        if (timer >= exitTime) {
            timer += jumpDuration;  // the arc is cut here, on its way down
        }
        co_await engine::NextFrame{};
    }
    if (body) {
        body->SetParent(&self, true);
    }
    if (EffectsController* effects = effectsController.Get()) {
        effects->SmokeActive(true);
    }
    // Cleared before the callback and the state change, so both already see the rider as landed.
    jump = false;
    if (callback) {
        callback();
    }
    SetPlayerState(RideOrIdle());
}

engine::Routine BaseCharacterBehaviour::DOFlip(glm::vec3 angle, float duration) {
    const double start = engine::Time::GameTime();
    float t = 0.0f;
    while (true) {
        engine::Transform* body = rotatationTranform.Get();
        // Tested before t is updated, so the last turned pose is shown for a frame before the body
        // is levelled. Zeroing localRotation too keeps the next rotation tween from aiming at a
        // tilt from before the jump.
        if (t >= 1.0f) {
            localRotation = glm::vec3(0.0f);
            if (body) {
                body->SetLocalEulerAngles(glm::vec3(0.0f));
            }
            co_return;
        }
        // A duration of 0 or less goes straight to the full angle.
        t = duration > 0.0f ? static_cast<float>(engine::Time::GameTime() - start) / duration
                            : 1.0f;
        if (body) {
            body->SetLocalEulerAngles(angle * t);
        }
        co_await engine::EndOfFrame{};
    }
}

glm::vec3 BaseCharacterBehaviour::GetRandomRotation(const glm::vec3& a, const glm::vec3& b) {
    return engine::Random::Range(0, 2) == 0 ? a : b;
}

glm::vec3 BaseCharacterBehaviour::GetRandomRotation(const glm::vec3& a, const glm::vec3& b,
                                                    const glm::vec3& c, const glm::vec3& d) {
    switch (engine::Random::Range(0, 4)) {
        case 0:
            return a;
        case 1:
            return b;
        case 2:
            return c;
        default:
            return d;
    }
}

// The clamp matters when a zone pushes the speed past the curve's last key. It requires
// rotationGOMinZ to be no greater than rotationGOMaxZ.
float BaseCharacterBehaviour::ClampedLookDistance() const {
    const engine::SplineFollower* follower = splineFollower.Get();
    const float speed = follower ? follower->Speed() : 0.0f;
    return std::clamp(lookRotationYTransformPositionZ.Evaluate(speed), rotationGOMinZ,
                      rotationGOMaxZ);
}

void BaseCharacterBehaviour::PushAside(SwipeDirection direction, float force) {
    doPunchTween.Kill();
    float x = GetTransform().LocalPosition().x;
    if (direction == SwipeDirection::Left) {
        x += force;
    } else if (direction == SwipeDirection::Right) {
        x -= force;
    }
    // Near the edge the push is shortened: from 4 with a force of 1 and a range of 4.5, the rider
    // stops at 4.5 instead of 5.
    x = std::clamp(x, -applyLocalXOffset, applyLocalXOffset);
    doPunchTween = engine::TweenLocalPositionX(GetTransform(), x, 0.5f).SetTarget(*this);
}

void BaseCharacterBehaviour::ShowRiding() {
    if (EffectsController* effects = effectsController.Get()) {
        effects->SetTrailActive(true);
        // Has to run before the speed picks up, since a standstill is recognised by currentSpeed
        // being exactly 0.
        if (currentSpeed == 0.0f) {
            effects->DOSmokeEffect();
        }
    }
}

void BaseCharacterBehaviour::StopAtFinish() {
    if (EffectsController* effects = effectsController.Get()) {
        effects->SetTrailActive(false);
    }
    // The follower's speed is zeroed as well, because it moves the rider by its own speed and does
    // not read currentSpeed.
    maxSpeed = 0.0f;
    currentSpeed = 0.0f;
    if (engine::SplineFollower* follower = splineFollower.Get()) {
        follower->SetSpeed(0.0f);
    }
}
