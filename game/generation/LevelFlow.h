#pragma once

namespace Devavuzavez::Core {

class LevelGenerationManager;

// What a level handler does on the level events; the level controller and the level
// generation manager (with HandleGenerationAndCleanUp) do the same work through these. Without
// a manager only the progress and score parts run.

// On level initialisation: the progress starts at 0 and the template of the current level
// number is instantiated, tagged and placed.
void BuildCurrentLevel(LevelGenerationManager* manager);

// On level completion (the state is still Won or Lost): after a loss the score goes back to 0
// first; then every level piece is destroyed.
void ClearBuiltLevels(LevelGenerationManager* manager);

}  // namespace Devavuzavez::Core
