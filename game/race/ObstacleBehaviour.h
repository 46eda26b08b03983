#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

// An obstacle on the track: a rider that touches it is knocked back, and the obstacle goes
// with a burst of its hit effect, which stays behind under targetParent.
class ObstacleBehaviour : public engine::Component {
public:
    engine::Handle<engine::Transform> targetParent;
    engine::Handle<engine::ParticleSystem> hitEffect;
    float downgradeSpeedEffectDuration = 0.5f;  // seconds of knock-back
    float reboundDistancePerStep = 0.1f;        // knock-back per frame

    float DowngradeSpeedEffectDuration() const { return downgradeSpeedEffectDuration; }
    float ReboundDistancePerStep() const { return reboundDistancePerStep; }

    // Called by the rider that touched it.
    virtual void Hit();
};
