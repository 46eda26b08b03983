#pragma once
#include "game/generation/Range.h"
#include "game/util/TransformShifter.h"

// Adds a random amount to the local scale: one draw on the line between the range's ends
// (the same share on every axis), or each axis drawn on its own.
class TransformScaleShifter : public TransformShifter {
public:
    RangeVector3 range;
    bool uniformScaling = true;

    void Shift() override;
};
