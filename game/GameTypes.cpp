#include "game/GameTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/data/Data.h"
#include "game/core/GameSettingsAssets.h"
#include "game/generation/GenerationTypes.h"
#include "game/skins/SkinsData.h"

namespace {

void RegisterSettings() {
    engine::RegisterAsset<JumpSettings>("JumpSettings", [](engine::TypeBuilder<JumpSettings>& t) {
        t.Field("JumpDuration", &JumpSettings::JumpDuration).Min(0.0f);
        t.Field("JumpPower", &JumpSettings::JumpPower);
        t.Field("JumpPowerBorders", &JumpSettings::JumpPowerBorders);
        t.Field("FlipMultiplier", &JumpSettings::FlipMultiplier).Min(0.0f);
    });
    engine::RegisterAsset<EffectsSettings>(
        "EffectsSettings", [](engine::TypeBuilder<EffectsSettings>& t) {
            t.Field("WinEffectDuration", &EffectsSettings::WinEffectDuration)
                .Header("Level complete effect");
            t.Field("WinPlayerRotation", &EffectsSettings::WinPlayerRotation);
            t.Field("SpeedToPlay", &EffectsSettings::SpeedToPlay).Header("Wind effect");
            t.Field("CheckDelay", &EffectsSettings::CheckDelay);
            t.Field("MaxRateOverTime", &EffectsSettings::MaxRateOverTime);
            t.Field("EmmisionTwinnerDuration", &EffectsSettings::EmmisionTwinnerDuration);
            t.Field("FieldOfViewOffest", &EffectsSettings::FieldOfViewOffest).Header("FOV effect");
            t.Field("FieldOfViewEffectDuration", &EffectsSettings::FieldOfViewEffectDuration);
            t.Field("Ease", &EffectsSettings::Ease);
            t.Field("SmokeDuration", &EffectsSettings::SmokeDuration).Header("Smoke effect");
        });
    engine::RegisterAsset<TransportSettings>(
        "TransportSettings", [](engine::TypeBuilder<TransportSettings>& t) {
            t.Field("MaxSpeed", &TransportSettings::MaxSpeed);
            t.Field("MinSpeed", &TransportSettings::MinSpeed);
            t.Field("AccelerationDuration", &TransportSettings::AccelerationDuration).Min(0.0f);
            t.Field("DecelerationDuration", &TransportSettings::DecelerationDuration).Min(0.0f);
        });
}

}  // namespace

void RegisterGameTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    RegisterSettings();
    Devavuzavez::Core::RegisterGenerationTypes();
    Devavuzavez::Core::RegisterSkinTypes();
    engine::RegisterAnimationTypes();
}
