#pragma once
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/spline/SplineFollower.h"

// Keeps the wheel turning at the speed the rider rolls: the wheel clip makes one turn per
// second, so its speed is turns per second, and the body's ride animation (whose bob follows
// the pedal strokes) gets the same rate through its "PedalSpeed" parameter.
class WheelSpeedSync : public engine::Component {
public:
    engine::Handle<engine::SplineFollower> follower;
    engine::Handle<engine::Animation> wheel;
    engine::Handle<engine::Animator> body;
    float wheelRadius = 0.45f;

    void Update() override;

private:
    const int pedalSpeed = engine::Animator::NameToId("PedalSpeed");
};
