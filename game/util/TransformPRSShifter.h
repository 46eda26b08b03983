#pragma once
#include "engine/core/Transform.h"
#include "game/generation/Range.h"
#include "game/util/TransformShifter.h"

// Position, then rotation, then scale, each as its own shifter does it.
class TransformPRSShifter : public TransformShifter {
public:
    RangeVector3 positionRange;
    RangeVector3 rotationRange;
    RangeVector3 localScaleRange;
    bool local = true;
    engine::Space space = engine::Space::Self;
    bool uniformScaling = true;

    void Shift() override;

    // The three steps, shared with the single shifters.
    static void ShiftPosition(engine::Transform& transform, const RangeVector3& range, bool local);
    static void ShiftRotation(engine::Transform& transform, const RangeVector3& range,
                              engine::Space space);
    static void ShiftScale(engine::Transform& transform, const RangeVector3& range,
                           bool uniformScaling);
};
