#pragma once
#include "engine/core/Transform.h"
#include "game/generation/Range.h"
#include "game/util/TransformShifter.h"

// Turns the object by random Euler angles (degrees) about its own axes or the world's.
class TransformRotationShifter : public TransformShifter {
public:
    RangeVector3 range;
    engine::Space space = engine::Space::Self;

    void Shift() override;
};
