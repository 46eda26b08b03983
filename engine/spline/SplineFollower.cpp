/*
 * Advances a distance along a spline and places the object there, with frame updates and direct
 * writes both ending in ApplyPose, which clamps the distance and detects arrival.
 */
#include "engine/spline/SplineFollower.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Euler.h"

#include <algorithm>

namespace engine {

void SplineFollower::SetDistance(float distance) {
    m_distance = distance;
    // Keeps Awake from overwriting this distance with startDistance.
    m_distanceSet = true;
    ApplyPose();
}

bool SplineFollower::AtEnd() const {
    const SplinePath* path = spline.Get();
    return path && path->Length() > 0.0f && m_distance >= path->Length();
}

void SplineFollower::Update() {
    if (follow && spline) {
        m_distance += followSpeed * GetWorld().GetTime().DeltaTime();
    }
    ApplyPose();
}

void SplineFollower::ApplyPose() {
    const SplinePath* path = spline.Get();
    if (!path) {
        return;
    }
    const float length = path->Length();
    m_distance = std::clamp(m_distance, 0.0f, length);
    const SplineSample sample = path->Evaluate(m_distance);
    Transform& transform = GetTransform();
    if (applyRotation) {
        transform.SetPositionAndRotation(sample.position,
                                         LookRotation(sample.direction, sample.up));
    } else {
        transform.SetPosition(sample.position);
    }
    const bool atEnd = length > 0.0f && m_distance >= length;
    // Only the step from short of the end to the end counts, so moving back re-arms the event. The
    // flag is stored before the event is raised, so a handler that calls SetDistance sees the
    // current state.
    const bool arrived = atEnd && !m_atEnd;
    m_atEnd = atEnd;
    if (arrived) {
        OnEndReached.Invoke();
    }
}

}  // namespace engine
