#pragma once

namespace Devavuzavez::Core {

// Registers the generation components, the level controller, the preloader and the score
// manager with the data layer, under the names that scene and template files use (their
// class names; the default generation manager is "GenerationManager"). Safe to call again.
void RegisterGenerationTypes();

}  // namespace Devavuzavez::Core
