#pragma once
#include "engine/core/Component.h"

// A stretch of track that multiplies a rider's top speed for a while.
class SpeedUpZoneBehaviour : public engine::Component {
public:
    float effectDuration = 3.0f;
    float maxSpeedMultiplier = 1.5f;

    float EffectDuration() const { return effectDuration; }
    float MaxSpeedMultiplier() const { return maxSpeedMultiplier; }
};
