/*
 * Turns its own transform through the shared rotation step.
 */
#include "game/util/TransformRotationShifter.h"

#include "game/util/TransformPRSShifter.h"

void TransformRotationShifter::Shift() {
    TransformPRSShifter::ShiftRotation(GetTransform(), range, space);
}
