#pragma once

// The effect types for scene and asset files: the camera manager, camera target, camera
// impulse controller and haptic manager; the pop-up manager, text pop-ups, reward machine and
// reward entities with their settings assets and enums. Idempotent.
void RegisterEffectsTypes();
