/*
 * Takes one sample of the path and sets the object's transform from it, or leaves the object alone
 * when there is no path.
 */
#include "engine/spline/SplineSnap.h"

#include "engine/core/Transform.h"
#include "engine/math/Euler.h"

namespace engine {

void SplineSnap::Snap() {
    const SplinePath* target = path.Get();
    if (!target) {
        return;
    }
    const SplineSample sample = target->Evaluate(distance);
    const glm::quat frame = LookRotation(sample.direction, sample.up);
    Transform& transform = GetTransform();
    const glm::vec3 position = sample.position + frame * offset;
    if (alignToPath) {
        // With the frame on the left, the object's own rotation applies first.
        transform.SetPositionAndRotation(position, frame * transform.LocalRotation());
    } else {
        transform.SetPosition(position);
    }
}

}  // namespace engine
