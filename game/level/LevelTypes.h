#pragma once

// The level manager and the time counter for scene files. (The level controller and the
// preloader are described with the level generation types.) Idempotent.
void RegisterLevelTypes();
