/*
 * Hands its own transform, range and local switch to the shared position step.
 */
#include "game/util/TransformPositionShifter.h"

#include "game/util/TransformPRSShifter.h"

void TransformPositionShifter::Shift() {
    TransformPRSShifter::ShiftPosition(GetTransform(), range, local);
}
