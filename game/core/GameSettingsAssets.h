#pragma once
#include "game/core/GameSettingsBase.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

// The game's tuning assets. The defaults are those of a freshly made asset; the values the
// game plays with come from the asset files.

// How riders jump.
class JumpSettings : public Devavuzavez::Core::GameSettingsWrapper {
public:
    float JumpDuration = 1.5f;      // also the sideways tween and the speed-up after a border jump
    float JumpPower = 3.0f;         // body height at mid-jump on a trampoline
    float JumpPowerBorders = 6.0f;  // the same for the player's border jump
    float FlipMultiplier = 0.6f;    // the flip lasts JumpDuration * FlipMultiplier
};

// What the rider effects look like.
class EffectsSettings : public Devavuzavez::Core::GameSettingsWrapper {
public:
    // Level complete effect
    float WinEffectDuration = 2.0f;
    glm::vec3 WinPlayerRotation{0.0f, 180.0f, 0.0f};
    // Wind effect
    float SpeedToPlay = 20.0f;
    float CheckDelay = 0.2f;
    int MaxRateOverTime = 50;
    float EmmisionTwinnerDuration = 2.0f;
    // FOV effect
    float FieldOfViewOffest = 10.0f;
    float FieldOfViewEffectDuration = 1.0f;
    // The easing of both field-of-view tweens, by name; the tween module resolves it.
    std::string Ease = "Linear";
    // Smoke effect
    float SmokeDuration = 1.5f;
};

// The root asset the settings provider serves.
class VadivurarUrarerSettings : public Devavuzavez::Core::GameSettingsWrapper {
public:
    std::shared_ptr<::JumpSettings> JumpSettings;
    std::shared_ptr<::EffectsSettings> EffectsSettings;
    // RotationSettings
    float RotationGOTurnMultiplier = 5.0f;
    float RotationGOBackTurnMultiplier = 2.0f;
    float RotationGOMinZ = 2.0f;
    float RotationGOMaxZ = 6.0f;
};

// Speed limits of one rider; each rider references its own.
class TransportSettings {
public:
    float MaxSpeed = 25.0f;
    float MinSpeed = 0.0f;
    float AccelerationDuration = 2.0f;
    float DecelerationDuration = 4.0f;
};

namespace Devavuzavez::Examples {

// A sample asset of the settings framework; the game does not use it.
class GameSettingsExample : public Devavuzavez::Core::GameSettingsWrapper {
public:
    glm::vec3 Speed{0.0f};
};

}  // namespace Devavuzavez::Examples
