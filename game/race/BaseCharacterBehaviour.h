#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/FloatCurve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameSettingsAssets.h"
#include "game/input/SwipeDirection.h"
#include "game/race/PlayerState.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AnimationController;
class EffectsController;
class LevelBehaviour;

// What one rider did in its level, for the level's report.
struct RideStats {
    int obstacleHits = 0;
    int borderJumps = 0;
    int trampolineJumps = 0;
    int coins = 0;             // rewards handed out (the player's jumps)
    double finishTime = -1.0;  // game time at the finish line; -1 while riding
    // Seconds spent standing, below a fifth of the rider's top speed, between its start and
    // its finish: in all, and the longest single stand.
    double standingTime = 0.0;
    double longestStand = 0.0;
    double currentStand = 0.0;
};

// The base of every rider, the player's and each bot. It carries the rider along the level's
// path with tweened acceleration, keeps it on the ground, tilts its body, and reacts to what
// it touches: obstacles knock it back, speed-up zones raise its top speed for a while,
// trampolines throw it into a jump with a flip, and the finish hands it a seat.
//
// Scene arrangement, under the object the follower moves along the path:
//   rider (this; local x is the sideways offset)  ->  body (rotatationTranform)
//   look target (lookRotationYTransform), ahead of the rider
//   probe holder (raycastObjectParent)  ->  probe A (raycastCube1, above), B (raycastCube, below)
//   probe C (raycastCube2), far below the path: the lean ray from A aims at it
// The subclasses own the state property and what entering each state does.
class BaseCharacterBehaviour : public engine::Component {
public:
    // Move
    engine::Handle<engine::SplineFollower> splineFollower;
    std::shared_ptr<TransportSettings> transportSettings;
    float applyLocalXOffset = 4.5f;
    float rotationSpeed = 0.2f;
    float xRotationBySpeedDivider = 2.0f;
    engine::Handle<engine::Transform> lookRotationYTransform;
    // Move raycast
    float sphereCastRadius = 0.1f;
    engine::Handle<engine::Transform> raycastObjectParent;
    engine::Handle<engine::Transform> raycastCube;                    // B
    engine::Handle<engine::Transform> raycastCube1;                   // A
    engine::Handle<engine::Transform> raycastCube2;                   // C
    uint32_t ignoreLayer = engine::LayerMask::kDefaultRaycastLayers;  // what the ground cast hits
    // Tags
    std::string TrampolineTag = "Trampoline";
    std::string DontRotationGO = "DontRotationGO";
    // Components
    engine::Handle<EffectsController> effectsController;
    engine::Handle<AnimationController> animationController;
    // Other
    engine::Handle<LevelBehaviour> levelBehaviour;
    engine::Handle<engine::Transform> rotatationTranform;

    ~BaseCharacterBehaviour() override;

    // The state property: the base reads and writes the state only through it, so that each
    // rider's write runs that rider's entry actions. On its own it only stores the state
    // (Complete stays), and DoPunch does nothing.
    virtual PlayerState GetPlayerState() const { return playerState; }
    virtual void SetPlayerState(PlayerState value);
    // Pushed aside by a neighbour; direction is the side the push comes from.
    virtual void DoPunch(SwipeDirection /*direction*/, float /*force*/) {}
    // Touched a speed-up zone (after its speed-up has started).
    virtual void OnSpeedUpZone() {}
    // A jump has left the ground (a second request during a jump is not one).
    virtual void OnJumpStarted() {}

    // Contacts, reported by the rider's CollisionDetector.
    void CollisionEnter(const engine::Collision& collision);
    void TriggerEnter(engine::Collider& other);

    // Read by tests, the effects and the race's bookkeeping.
    float CurrentSpeed() const { return currentSpeed; }
    float MaxSpeed() const { return maxSpeed; }
    bool IsInput() const { return isInput; }
    bool IsJumping() const { return jump; }
    int Seat() const { return seat; }
    float FinishAbsolutePosition() const { return finishAbsolutePosition; }
    const glm::vec3& TargetLocalRotation() const { return localRotation; }
    const std::vector<float>& SpeedUps() const { return speedUpList; }
    const engine::FloatCurve& LookDistanceCurve() const { return lookRotationYTransformPositionZ; }
    const JumpSettings& Jump() const { return *jumpSettings; }
    const RideStats& Stats() const { return rideStats; }
    // How fast the rider has come along the path lately, knocks and slow stretches included
    // (units a second): the average over the seconds since its start, then a running average
    // over the last recentPaceTime seconds or so. It stays as it was once the rider is over
    // the line.
    float RecentPace() const { return m_recentPace; }
    float recentPaceTime = 6.0f;

protected:
    BaseCharacterBehaviour() = default;

    // The enabling and disabling steps: the subclasses run them after their own.
    void OnEnable() override;
    void OnDisable() override;

    void CheckGroundAndRotaion();
    void OnLevelStart();
    void OnLevelEnd() {}
    void ChangeSpeed();
    void DOSpeedAcceleration(float maxSpeedValue, float targetValue, float maxDuration,
                             bool isSplineSpeedUpdate, bool needCalculateDuration);
    bool CheckGround(const glm::vec3& origin, float radius, const glm::vec3& direction,
                     engine::RaycastHit& hit, float maxDistance, uint32_t layerMask) const;
    engine::Routine HitEffect(float effectTime, float positionOffsetPerStep);
    engine::Routine SpeedUpEffect(float speedMultiplier, float duration);
    engine::Routine TrampolineJump(glm::vec3 flipAngle, float jumpPower, bool isFOV,
                                   std::function<void()> callback);
    engine::Routine DOFlip(glm::vec3 angle, float duration);
    static glm::vec3 GetRandomRotation(const glm::vec3& a, const glm::vec3& b);
    static glm::vec3 GetRandomRotation(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                       const glm::vec3& d);

    // What both kinds of rider do on a push and when they enter a state:
    // slides the rider sideways, away from the side the push comes from, within the lane range;
    void PushAside(SwipeDirection direction, float force);
    // the trail on and, when starting from a standstill, a puff of smoke (riding);
    void ShowRiding();
    // the trail off and every speed to zero (at the finish line).
    void StopAtFinish();

    // The look target's depth ahead of the rider at the follower's speed.
    float ClampedLookDistance() const;
    // Ride with the throttle held, Idle without: the state a knock-back or a jump ends in.
    PlayerState RideOrIdle() const { return isInput ? PlayerState::Ride : PlayerState::Idle; }

    engine::FloatCurve lookRotationYTransformPositionZ;
    std::shared_ptr<JumpSettings> jumpSettings;
    PlayerState playerState = PlayerState::WaitForStart;
    glm::vec3 localRotation{0.0f};
    engine::Tween accelerationTwinner;
    engine::Tween rotationTwinner;
    engine::Tween doPunchTween;
    float currentSpeed = 0.0f;
    float playerYOffset = 0.25f;
    float maxSpeed = 0.0f;
    bool isInput = false;
    bool jump = false;
    int seat = 0;
    float rotationGOMaxZ = 0.0f;
    float rotationGOMinZ = 0.0f;
    float rotationGOTurnMultiplier = 0.0f;
    float rotationGOBackTurnMultiplier = 0.0f;
    float finishAbsolutePosition = 0.0f;
    std::vector<float> speedUpList;
    RideStats rideStats;

private:
    void DOLocalRotation(engine::Tween& handle, float duration);
    void CountStanding();
    void FollowPace();
    void SynhcronyzeGOPositions();

    engine::FloatCurve m_jumpArc;  // rebuilt every jump frame, reusing its keys
    float m_recentPace = 0.0f;
    float m_paceAlong = 0.0f;  // where along the path the last frame left the rider
    float m_paceTime = -1.0f;  // seconds since the rider started; below 0 before that
};
