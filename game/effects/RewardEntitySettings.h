/*
 * Supplies the numbers of a reward entity's flight, with defaults that work without an asset, and
 * registers them by name with the type builder.
 */
#pragma once
#include "engine/data/TypeBuilder.h"
#include "game/generation/Range.h"

namespace Devavuzavez::Effects {

// Timing and spread of one reward entity: ranges are drawn per entity.
class RewardEntitySettings {
public:
    // Scales a random offset: one of length 0.5 with a draw of 100 moves 50 units, below the lower
    // bound.
    RangeFloat BurstRadiusMultiplier{80.0f, 220.0f};  // anchored units
    RangeFloat TimeToScatterPoint{0.25f, 0.45f};
    RangeFloat TimeToFinalPoint{0.45f, 0.9f};
    // Counted from arrival, not from spawning; the entity is then destroyed, not disabled.
    float DisableAfterSeconds = 2.0f;

    static void Describe(engine::TypeBuilder<RewardEntitySettings>& type) {
        type.Field("BurstRadiusMultiplier", &RewardEntitySettings::BurstRadiusMultiplier);
        type.Field("TimeToScatterPoint", &RewardEntitySettings::TimeToScatterPoint);
        type.Field("TimeToFinalPoint", &RewardEntitySettings::TimeToFinalPoint);
        type.Field("DisableAfterSeconds", &RewardEntitySettings::DisableAfterSeconds)
            .Min(0.0f)
            .Max(3600.0f);
    }
};

}  // namespace Devavuzavez::Effects
