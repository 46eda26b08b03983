#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "game/input/InputPanel.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/TrackObstacles.h"

// How a good person falls short of a perfect ride: a moment before they react to what they see,
// now and then a look that comes late or not at all, a finger lifted for a moment. Times in
// seconds; an `...Every` of 0 never happens.
struct RiderSlips {
    float reactionMin = 0.0f;  // from seeing a lane clear to steering for it
    float reactionMax = 0.0f;
    float lateEvery = 0.0f;   // on average, between two stretches of looking late
    float lateFor = 0.0f;     // how long such a stretch lasts
    float lateSight = 0.0f;   // units ahead it sees obstacles meanwhile
    float lapseEvery = 0.0f;  // on average, between two moments of not looking at all
    float lapseFor = 0.0f;    // it holds its lane meanwhile
    float liftEvery = 0.0f;   // on average, between two lifts of the finger
    float liftMin = 0.0f;     // how long the finger stays up
    float liftMax = 0.0f;

    // A good person's ride: wins most levels, not every one.
    static RiderSlips Person();
};

// A built-in player: holds the throttle from the level's start and steers the player rider
// around the obstacles ahead, through the same handlers the touch input reaches. For
// headless runs, demos and tests. It rides like a person (see RiderSlips), with chances drawn
// from a stream of the game's random generator of its own, seeded by the level's, so that a
// run repeats for a seed and the other riders draw what they would without it.
class RaceAutopilot : public engine::Component {
public:
    engine::Handle<PlayerBehaviour> player;
    float lookAhead = 45.0f;       // units along the path it plans for
    float laneLimit = 3.5f;        // the widest lane it steers to, inside the border
    float clearance = 1.4f;        // sideways room it wants around an obstacle
    float replanInterval = 0.25f;  // seconds between two looks at the track
    RiderSlips slips = RiderSlips::Person();

    float PlannedLane() const { return m_lane; }

    void Update() override;
    void OnDisable() override;

private:
    InputPanel* Panel();
    void Press(PlayerBehaviour& rider);
    void Lift(PlayerBehaviour* rider);
    void Drag(PlayerBehaviour& rider, glm::vec2 delta);
    float Plan(float riderAlong, float sight) const;
    float Draw(float min, float max);
    // Seconds until the next of something that comes on average every `every` seconds.
    float Wait(float every);
    void UpdateSlips(float deltaTime);

    TrackObstacles m_obstacles;
    float m_lane = 0.0f;
    float m_untilPlan = 0.0f;
    bool m_pressed = false;
    engine::Handle<InputPanel> m_panel;
    bool m_panelLooked = false;
    bool m_seeded = false;
    engine::Random::State m_random{};
    // A lane seen, and the seconds until the rider steers for it.
    float m_seenLane = 0.0f;
    float m_untilReact = -1.0f;
    float m_untilLate = 0.0f;
    float m_lateLeft = 0.0f;
    float m_untilLapse = 0.0f;
    float m_lapseLeft = 0.0f;
    float m_untilLift = 0.0f;
    float m_liftLeft = 0.0f;
};
