#pragma once

// Registers the effect types that asset files use (text pop-up and reward entity settings,
// the pop-up, reward entity, pop-up manager and reward machine components, their enums).
// Calling it again does nothing.
void RegisterEffectsTypes();
