#pragma once

// The camera manager, camera target, camera impulse controller and haptic manager for scene
// files. Idempotent.
void RegisterEffectsTypes();
