#pragma once

namespace engine {

// Describes the virtual cameras, the brain, impulse sources and listeners for scene and
// template files, and impulse signals as asset files ({"type": "ImpulseSignal", ...}).
// Idempotent.
void RegisterCameraTypes();

}  // namespace engine
