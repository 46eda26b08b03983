#pragma once
#include "game/ui/UIPanelBehaviour.h"

namespace Devavuzavez::Examples {

// A panel with no behaviour of its own, shown by the cube bump example at the first touch.
class ExampleChildPanel : public Core::UIPanelBehaviour {};

}  // namespace Devavuzavez::Examples
