#pragma once
#include <cstdint>

namespace Devavuzavez::Effects {

// Where a pop-up or a reward burst is placed: over a world position (projected to the screen)
// or at a point of the UI.
enum class PopUpSpace : int32_t { World = 0, Screen = 1 };

}  // namespace Devavuzavez::Effects
