#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/spline/SplineFollower.h"

// The finish trigger. Its follower sits on the path at the finish line; riders entering
// the trigger take the finish position from it.
class FinishComponent : public engine::Component {
public:
    engine::Handle<engine::SplineFollower> finishController;
    float offset = 20.0f;

    engine::SplineFollower* FinishController() const { return finishController.Get(); }
    void SetFinishController(engine::SplineFollower* follower) { finishController = follower; }

    // Where the finish lies along the path: the follower's distance minus the offset.
    float GetFinishAbsolutePosition() const;
};
