#pragma once
#include <cstdint>

// The state of one rider. Complete is final.
enum class PlayerState : int32_t {
    WaitForStart = 0,
    Idle = 1,
    Ride = 2,
    Jump = 3,
    Hit = 4,
    Complete = 5,
};
