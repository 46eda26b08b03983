#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/TrackObstacles.h"

// A built-in player: holds the throttle from the level's start and steers the player rider
// around the obstacles ahead, through the same handlers the touch input reaches. For
// headless runs, demos and tests.
class RaceAutopilot : public engine::Component {
public:
    engine::Handle<PlayerBehaviour> player;
    float lookAhead = 45.0f;       // units along the path it plans for
    float laneLimit = 3.5f;        // the widest lane it steers to, inside the border
    float clearance = 1.4f;        // sideways room it wants around an obstacle
    float replanInterval = 0.25f;  // seconds between two looks at the track

    float PlannedLane() const { return m_lane; }

    void Update() override;

private:
    void Plan(float riderAlong);

    TrackObstacles m_obstacles;
    float m_lane = 0.0f;
    float m_untilPlan = 0.0f;
    bool m_pressed = false;
};
