/*
 * Adds random amounts to a transform's position, rotation and scale. Each static step works on
 * whatever transform and range it is given; Shift runs them in turn on the component's own
 * transform. The amounts go on top of the current values, so repeated shifts add up.
 */
#include "game/util/TransformPRSShifter.h"

void TransformPRSShifter::ShiftPosition(engine::Transform& transform, const RangeVector3& range,
                                        bool local) {
    if (local) {
        transform.SetLocalPosition(transform.LocalPosition() + range.GetRandom());
    } else {
        transform.SetPosition(transform.Position() + range.GetRandom());
    }
}

void TransformPRSShifter::ShiftRotation(engine::Transform& transform, const RangeVector3& range,
                                        engine::Space space) {
    transform.Rotate(range.GetRandom(), space);
}

void TransformPRSShifter::ShiftScale(engine::Transform& transform, const RangeVector3& range,
                                     bool uniformScaling) {
    const glm::vec3 amount = uniformScaling ? range.GetRandomPointOnLine() : range.GetRandom();
    // The draw is added, not multiplied: scale 2 with a draw of 0.5 becomes 2.5.
    transform.SetLocalScale(transform.LocalScale() + amount);
}

void TransformPRSShifter::Shift() {
    ShiftPosition(GetTransform(), positionRange, local);
    ShiftRotation(GetTransform(), rotationRange, space);
    ShiftScale(GetTransform(), localScaleRange, uniformScaling);
}
