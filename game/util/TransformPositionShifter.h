#pragma once
#include "game/generation/Range.h"
#include "game/util/TransformShifter.h"

// Adds a random offset to the position: local, or in world space.
class TransformPositionShifter : public TransformShifter {
public:
    RangeVector3 range;
    bool local = true;

    void Shift() override;
};
