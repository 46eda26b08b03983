#pragma once
#include "engine/data/SceneEvent.h"
#include "game/input/SwipeDirection.h"

#include <glm/vec2.hpp>

// Input start, move and end carry positions in inches (density units); taps and swipes carry
// screen positions in pixels. Listeners set in the scene run first, then those added in code,
// each in the order they were added.
class InputEvent : public engine::SceneEvent<glm::vec2> {};

class InputSwipeEvent : public engine::SceneEvent<glm::vec2, SwipeDirection> {};
