#pragma once
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "game/race/BaseCharacterBehaviour.h"
#include "game/race/TrackObstacles.h"

// A computer-controlled rider. It wanders between random sideways positions and sets its
// throttle and top speed every frame from where it stands against the player: far behind it
// catches up faster, ahead it eases (to half speed by default) and lets go of the throttle
// when out of sight and far away; then it rolls down to its minimum speed.
class BotBehaviour : public BaseCharacterBehaviour {
public:
    // BotMoveSettings
    float changeDirectionDelay = 2.0f;
    float turnSpeed = 1.0f;
    float minDistanceToStop = 15.0f;
    float speedUpSpeed = 30.0f;
    engine::Handle<engine::Transform> player;
    // How the race is kept close (the levels tune them):
    // a bot more than this far behind the player rides at speedUpSpeed;
    float catchUpDistance = 5.0f;
    // a bot ahead of the player by more than aheadEaseDistance eases to this share of its top
    // speed where the camera's ray finds something (itself, or what hides it).
    float aheadSpeedFactor = 0.5f;
    float aheadEaseDistance = 0.0f;
    // Whether those speeds follow how the player rides (its recent pace) instead of being fixed:
    // - a bot far behind rides at most catchUpPaceMargin faster than the player has lately and
    //   rides now (and that much faster than its own top speed against a slow player): back into
    //   the race, but never rushing past a player who rides faster;
    // - a bot ahead eases only down to the player's recent pace, never below aheadSpeedFactor of
    //   its top speed: ahead of a slow player it keeps its lead instead of waiting for it.
    bool followsPlayerPace = false;
    float catchUpPaceMargin = 2.0f;
    // How many random sideways targets a bot weighs when it picks the next one: it takes the
    // one whose way is clear the farthest, up to lookAheadDistance along the track. One is a
    // blind pick; the more, the fewer obstacles it rides into.
    int lookAheadChoices = 1;
    float lookAheadDistance = 50.0f;
    // A bot that looks ahead also picks anew, before its delay is up, when an obstacle stands
    // on its way within this distance (0: never): it steers round what it sees coming.
    float lookAgainDistance = 0.0f;

    PlayerState GetPlayerState() const override { return playerState; }
    void SetPlayerState(PlayerState value) override;
    void DoPunch(SwipeDirection direction, float force) override;

    float CurrentTargetLocalX() const { return currentTargetLocalX; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void CheckPosition();
    // The player's rider, for its recent pace (none when the player is only a transform).
    const BaseCharacterBehaviour* PlayerRider();
    void VirtualInput();
    // Whether an obstacle stands on the way to the sideways target, close enough to pick anew.
    bool WayBlocked() const;
    float ChooseTarget();
    void OnBotLevelStart();

    float changeDirectionTimer = 0.0f;
    float m_sinceChoice = 0.0f;  // seconds since the last sideways choice
    float currentTargetLocalX = 0.0f;
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<BaseCharacterBehaviour> m_playerRider;
    const engine::Transform* m_playerRiderOf = nullptr;  // the transform m_playerRider was found on
    TrackObstacles m_obstacles;
};
