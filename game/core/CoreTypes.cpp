/*
 * Describes the game's tuning assets, and the component that serves them, to the engine's type
 * registry: fields get a name, a member pointer and, for numbers, limits. RegisterCoreTypes is the
 * entry point: it does its work once per process, registering the assets through RegisterSettings
 * and then the provider that refers to one of them. The builder callbacks only describe members;
 * default values stay with the class definitions.
 */
#include "game/core/CoreTypes.h"

#include "engine/data/Data.h"
#include "engine/data/PropertyFields.h"
#include "game/core/GameSettingsAssets.h"
#include "game/core/GameSettingsProvider.h"

using Devavuzavez::Core::GameSettingsProvider;
using Devavuzavez::Core::GameSettingsWrapper;

namespace {

// One call per asset type; a new field in a settings class needs its own entry in the matching
// callback to be registered.
void RegisterSettings() {
    engine::RegisterAsset<JumpSettings>("JumpSettings", [](engine::TypeBuilder<JumpSettings>& t) {
        t.Base<GameSettingsWrapper>();
        // The registered name is a separate string, so renaming the C++ member leaves it
        // unchanged. The duration starts at zero, while the two powers below may be negative.
        t.Field("JumpDuration", &JumpSettings::JumpDuration).Min(0.0f).Max(3600.0f);
        t.Field("JumpPower", &JumpSettings::JumpPower).Range(-100000.0f, 100000.0f);
        t.Field("JumpPowerBorders", &JumpSettings::JumpPowerBorders).Range(-100000.0f, 100000.0f);
        // Scales JumpDuration into the flip's length, hence no negative values: the defaults give
        // 1.5 * 0.6 = 0.9 seconds.
        t.Field("FlipMultiplier", &JumpSettings::FlipMultiplier).Min(0.0f).Max(100000.0f);
    });
    engine::RegisterAsset<EffectsSettings>(
        "EffectsSettings", [](engine::TypeBuilder<EffectsSettings>& t) {
            t.Base<GameSettingsWrapper>();
            // A header goes on the first field of a group only, following the groups in
            // EffectsSettings.
            t.Field("WinEffectDuration", &EffectsSettings::WinEffectDuration)
                .Header("Level complete effect")
                .Range(0.0f, 3600.0f);
            t.Field("WinPlayerRotation", &EffectsSettings::WinPlayerRotation)
                .Range(-100000.0f, 100000.0f);
            t.Field("SpeedToPlay", &EffectsSettings::SpeedToPlay)
                .Header("Wind effect")
                .Range(-100000.0f, 100000.0f);
            t.Field("CheckDelay", &EffectsSettings::CheckDelay).Range(0.0f, 3600.0f);
            t.Field("MaxRateOverTime", &EffectsSettings::MaxRateOverTime).Range(0, 10000);
            t.Field("EmmisionTwinnerDuration", &EffectsSettings::EmmisionTwinnerDuration)
                .Range(0.0f, 3600.0f);
            t.Field("FieldOfViewOffest", &EffectsSettings::FieldOfViewOffest)
                .Header("FOV effect")
                .Range(-100000.0f, 100000.0f);
            t.Field("FieldOfViewEffectDuration", &EffectsSettings::FieldOfViewEffectDuration)
                .Range(0.0f, 3600.0f);
            // Holds an easing name, not a number, so it is the one field in this callback without
            // limits.
            t.Field("Ease", &EffectsSettings::Ease);
            t.Field("SmokeDuration", &EffectsSettings::SmokeDuration)
                .Header("Smoke effect")
                .Range(0.0f, 3600.0f);
        });
    engine::RegisterAsset<TransportSettings>(
        "TransportSettings", [](engine::TypeBuilder<TransportSettings>& t) {
            // No Base call here: TransportSettings does not derive from GameSettingsWrapper, so
            // the provider cannot hold it.
            t.Field("MaxSpeed", &TransportSettings::MaxSpeed).Range(0.0f, 10000.0f);
            t.Field("MinSpeed", &TransportSettings::MinSpeed).Range(0.0f, 10000.0f);
            t.Field("AccelerationDuration", &TransportSettings::AccelerationDuration)
                .Min(0.0f)
                .Max(3600.0f);
            t.Field("DecelerationDuration", &TransportSettings::DecelerationDuration)
                .Min(0.0f)
                .Max(3600.0f);
        });
    engine::RegisterAsset<VadivurarUrarerSettings>(
        "VadivurarUrarerSettings", [](engine::TypeBuilder<VadivurarUrarerSettings>& t) {
            using S = VadivurarUrarerSettings;
            t.Base<GameSettingsWrapper>();
            // These two members are shared pointers to separate assets, so they go through the
            // reference helper instead of t.Field.
            engine::AddSharedAssetField(t, "JumpSettings", &S::JumpSettings);
            engine::AddSharedAssetField(t, "EffectsSettings", &S::EffectsSettings);
            t.Field("RotationGOTurnMultiplier", &S::RotationGOTurnMultiplier)
                .Header("RotationSettings")
                .Range(-100000.0f, 100000.0f);
            t.Field("RotationGOBackTurnMultiplier", &S::RotationGOBackTurnMultiplier)
                .Range(-100000.0f, 100000.0f);
            t.Field("RotationGOMinZ", &S::RotationGOMinZ).Range(-100000.0f, 100000.0f);
            t.Field("RotationGOMaxZ", &S::RotationGOMaxZ).Range(-100000.0f, 100000.0f);
        });
    using Devavuzavez::Examples::GameSettingsExample;
    engine::RegisterAsset<GameSettingsExample>(
        "GameSettingsExample", [](engine::TypeBuilder<GameSettingsExample>& t) {
            t.Base<GameSettingsWrapper>();
            t.Field("Speed", &GameSettingsExample::Speed).Range(-100000.0f, 100000.0f);
        });
}

}  // namespace

void RegisterCoreTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the work starts, so a nested call would return at once instead of registering
    // twice.
    registered = true;
    RegisterSettings();
    engine::RegisterComponent<GameSettingsProvider>(
        "GameSettingsProvider", [](engine::TypeBuilder<GameSettingsProvider>& t) {
            engine::AddSharedAssetField(t, "settings", &GameSettingsProvider::settings);
        });
}
