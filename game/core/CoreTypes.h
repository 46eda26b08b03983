#pragma once

// The settings assets (VadivurarUrarerSettings, JumpSettings, EffectsSettings,
// TransportSettings, GameSettingsExample) and the settings provider. Idempotent.
void RegisterCoreTypes();
