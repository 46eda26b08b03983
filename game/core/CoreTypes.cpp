/*
 * Describes the settings assets and their provider to the engine's type system, tying a text name
 * to each registered type and member. RegisterCoreTypes is the entry point: it lets the first call
 * through, registers the assets, then the provider component whose field refers to one. Each
 * description is a callback that fills in a type builder.
 */
#include "game/core/CoreTypes.h"

#include "engine/data/Data.h"
#include "engine/data/PropertyFields.h"
#include "game/core/GameSettingsAssets.h"
#include "game/core/GameSettingsProvider.h"

using Devavuzavez::Core::GameSettingsProvider;
using Devavuzavez::Core::GameSettingsWrapper;

namespace {

// A new member of a settings class needs its own Field line here to be described to the engine.
// The defaults are not given here; they stay with the members in the class.
void RegisterSettings() {
    engine::RegisterAsset<JumpSettings>("JumpSettings", [](engine::TypeBuilder<JumpSettings>& t) {
        t.Base<GameSettingsWrapper>();
        // Declares zero as the lower bound. The durations of this asset and of TransportSettings
        // carry it, while JumpPower and JumpPowerBorders have no bound.
        t.Field("JumpDuration", &JumpSettings::JumpDuration).Min(0.0f);
        t.Field("JumpPower", &JumpSettings::JumpPower);
        t.Field("JumpPowerBorders", &JumpSettings::JumpPowerBorders);
        t.Field("FlipMultiplier", &JumpSettings::FlipMultiplier).Min(0.0f);
    });
    engine::RegisterAsset<EffectsSettings>(
        "EffectsSettings", [](engine::TypeBuilder<EffectsSettings>& t) {
            t.Base<GameSettingsWrapper>();
            // The header is attached to the first field of a group, so moving that field means
            // moving the header with it.
            t.Field("WinEffectDuration", &EffectsSettings::WinEffectDuration)
                .Header("Level complete effect");
            t.Field("WinPlayerRotation", &EffectsSettings::WinPlayerRotation);
            t.Field("SpeedToPlay", &EffectsSettings::SpeedToPlay).Header("Wind effect");
            t.Field("CheckDelay", &EffectsSettings::CheckDelay);
            t.Field("MaxRateOverTime", &EffectsSettings::MaxRateOverTime);
            t.Field("EmmisionTwinnerDuration", &EffectsSettings::EmmisionTwinnerDuration);
            t.Field("FieldOfViewOffest", &EffectsSettings::FieldOfViewOffest).Header("FOV effect");
            t.Field("FieldOfViewEffectDuration", &EffectsSettings::FieldOfViewEffectDuration);
            // Registered as plain text, since the member is a string and not an enumeration.
            t.Field("Ease", &EffectsSettings::Ease);
            t.Field("SmokeDuration", &EffectsSettings::SmokeDuration).Header("Smoke effect");
        });
    // No base is declared, because TransportSettings does not derive from GameSettingsWrapper. For
    // the same reason the provider's settings pointer cannot hold one.
    engine::RegisterAsset<TransportSettings>(
        "TransportSettings", [](engine::TypeBuilder<TransportSettings>& t) {
            t.Field("MaxSpeed", &TransportSettings::MaxSpeed);
            t.Field("MinSpeed", &TransportSettings::MinSpeed);
            t.Field("AccelerationDuration", &TransportSettings::AccelerationDuration).Min(0.0f);
            t.Field("DecelerationDuration", &TransportSettings::DecelerationDuration).Min(0.0f);
        });
    engine::RegisterAsset<VadivurarUrarerSettings>(
        "VadivurarUrarerSettings", [](engine::TypeBuilder<VadivurarUrarerSettings>& t) {
            using S = VadivurarUrarerSettings;
            t.Base<GameSettingsWrapper>();
            // These two members are shared pointers to other assets, so they go through the
            // shared-asset helper instead of Field.
            engine::AddSharedAssetField(t, "JumpSettings", &S::JumpSettings);
            engine::AddSharedAssetField(t, "EffectsSettings", &S::EffectsSettings);
            t.Field("RotationGOTurnMultiplier", &S::RotationGOTurnMultiplier)
                .Header("RotationSettings");
            t.Field("RotationGOBackTurnMultiplier", &S::RotationGOBackTurnMultiplier);
            t.Field("RotationGOMinZ", &S::RotationGOMinZ);
            t.Field("RotationGOMaxZ", &S::RotationGOMaxZ);
        });
    using Devavuzavez::Examples::GameSettingsExample;
    engine::RegisterAsset<GameSettingsExample>("GameSettingsExample",
                                               [](engine::TypeBuilder<GameSettingsExample>& t) {
                                                   t.Base<GameSettingsWrapper>();
                                                   t.Field("Speed", &GameSettingsExample::Speed);
                                               });
}

}  // namespace

void RegisterCoreTypes() {
    // Lives for the whole run of the program, so repeated calls from different places register the
    // types once.
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the work starts, so a nested call returns at once. If registration throws, a
    // later call does not try again.
    registered = true;
    RegisterSettings();
    engine::RegisterComponent<GameSettingsProvider>(
        "GameSettingsProvider", [](engine::TypeBuilder<GameSettingsProvider>& t) {
            // The member has the base type GameSettingsWrapper, which lets the field refer to any
            // asset class derived from it.
            engine::AddSharedAssetField(t, "settings", &GameSettingsProvider::settings);
        });
}
