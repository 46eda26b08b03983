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
    // How many random sideways targets a bot weighs when it picks the next one: it takes the
    // one whose way is clear the farthest, up to lookAheadDistance along the track. One is a
    // blind pick; the more, the fewer obstacles it rides into.
    int lookAheadChoices = 1;
    float lookAheadDistance = 50.0f;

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
    void VirtualInput();
    float ChooseTarget();
    void OnBotLevelStart();

    float changeDirectionTimer = 0.0f;
    float currentTargetLocalX = 0.0f;
    engine::Handle<engine::Camera> mainCamera;
    TrackObstacles m_obstacles;
};
