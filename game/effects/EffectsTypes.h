#pragma once

// The effect types for scene and asset files: the camera manager, camera target, camera
// impulse controller and haptic manager; the effects manager with its pop-up, reward and
// confetti template fields, the pop-up manager, text pop-ups, reward machine and reward
// entities with their settings assets and enums; confetti effects and the win confetti.
// Idempotent.
void RegisterEffectsTypes();
