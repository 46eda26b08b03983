#pragma once

namespace Devavuzavez::Core {

// The current level number as the level manager has it; 1 (the tracker's default) while there
// is no level manager.
int CurrentLevelNumber();

}  // namespace Devavuzavez::Core
