#pragma once
#include "game/core/GameSettingsAssets.h"

#include <memory>

// The root settings the riders and their effects read when enabled. Without a provider or an
// asset the riders would have nothing to ride with; they fall back to a default asset (with
// default jump and effects settings) and say so in the log once.
VadivurarUrarerSettings& RiderRootSettings();
std::shared_ptr<JumpSettings> RiderJumpSettings();
std::shared_ptr<EffectsSettings> RiderEffectsSettings();
