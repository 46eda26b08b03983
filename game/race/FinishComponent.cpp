#include "game/race/FinishComponent.h"

float FinishComponent::GetFinishAbsolutePosition() const {
    // Without a follower there is no path to measure on; the offset alone still applies.
    const engine::SplineFollower* follower = finishController.Get();
    return (follower ? follower->Distance() : 0.0f) - offset;
}
