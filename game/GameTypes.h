#pragma once

// Registers every game type that appears in asset files (settings, components of templates
// and scenes) with the data layer. Call once at start-up, before loading any asset; calling
// it again does nothing.
void RegisterGameTypes();
