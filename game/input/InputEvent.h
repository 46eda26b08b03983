#pragma once
#include "engine/core/Event.h"
#include "game/input/SwipeDirection.h"

#include <glm/vec2.hpp>

// Input start, move and end carry positions in inches (density units); taps and swipes carry
// screen positions in pixels. Listeners run in the order they were added.
class InputEvent : public engine::Event<glm::vec2> {};

class InputSwipeEvent : public engine::Event<glm::vec2, SwipeDirection> {};
