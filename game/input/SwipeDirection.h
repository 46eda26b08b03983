#pragma once
#include <cstdint>

// The direction of a swipe on the input panel.
enum class SwipeDirection : int32_t {
    Undefined = 0,
    Left = 1,
    Right = 2,
    Up = 3,
    Down = 4,
};
