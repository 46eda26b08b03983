#pragma once

namespace Devavuzavez::Core {

// The game's UI components (state controller, panels, sliders, score panel, layout helpers,
// debug console wiring) for templates and scenes. Idempotent; the engine's UI types first.
void RegisterUiTypes();

}  // namespace Devavuzavez::Core
