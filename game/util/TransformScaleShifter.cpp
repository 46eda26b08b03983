/*
 * Changes its own transform's size through the shared scale step.
 */
#include "game/util/TransformScaleShifter.h"

#include "game/util/TransformPRSShifter.h"

void TransformScaleShifter::Shift() {
    TransformPRSShifter::ShiftScale(GetTransform(), range, uniformScaling);
}
