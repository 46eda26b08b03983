/*
 * Registers the path, follower, snap and ribbon components with the data system, giving their
 * fields names and limits. RegisterSplineTypes does the work on its first call and returns at once
 * on later ones.
 */
#include "engine/spline/SplineTypes.h"

#include "engine/data/Data.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/spline/SplineRibbon.h"
#include "engine/spline/SplineSnap.h"

namespace engine {

void RegisterSplineTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the registrations, so a call made while they run would also return at once.
    registered = true;
    // Names are strings separate from the C++ members, so renaming a member leaves the registered
    // name as it was.
    RegisterComponent<SplinePath>("SplinePath", [](TypeBuilder<SplinePath>& t) {
        // Each coordinate of each point, in metres: far enough for any track, near enough
        // that lengths and sample counts stay finite and exact in floats.
        t.Field("points", &SplinePath::points).Range(-kMaxPathCoordinate, kMaxPathCoordinate);
    });
    RegisterComponent<SplineFollower>("SplineFollower", [](TypeBuilder<SplineFollower>& t) {
        t.Field("spline", &SplineFollower::spline);
        // Both signs are allowed because a negative speed runs the follower backwards.
        t.Field("followSpeed", &SplineFollower::followSpeed).Range(-100000.0f, 100000.0f);
        t.Field("follow", &SplineFollower::follow);
        t.Field("applyRotation", &SplineFollower::applyRotation);
        // Starts at zero, since distances along a path are never negative.
        t.Field("startDistance", &SplineFollower::startDistance).Range(0.0f, kMaxPathCoordinate);
        // These two are registered as methods beside the fields; they switch the same flag that
        // "follow" exposes.
        t.Method("StartFollowing", &SplineFollower::StartFollowing);
        t.Method("StopFollowing", &SplineFollower::StopFollowing);
    });
    RegisterComponent<SplineSnap>("SplineSnap", [](TypeBuilder<SplineSnap>& t) {
        t.Field("path", &SplineSnap::path);
        t.Field("distance", &SplineSnap::distance).Range(-kMaxPathCoordinate, kMaxPathCoordinate);
        t.Field("offset", &SplineSnap::offset).Range(-100000.0f, 100000.0f);
        t.Field("alignToPath", &SplineSnap::alignToPath);
    });
    RegisterComponent<SplineRibbon>("SplineRibbon", [](TypeBuilder<SplineRibbon>& t) {
        t.Field("path", &SplineRibbon::path);
        t.Field("width", &SplineRibbon::width).Min(0.0f).Max(100000.0f);
        t.Field("thickness", &SplineRibbon::thickness).Min(0.0f).Max(100000.0f);
        t.Field("offset", &SplineRibbon::offset).Range(-100000.0f, 100000.0f);
        t.Field("height", &SplineRibbon::height).Range(-100000.0f, 100000.0f);
        t.Field("uvLength", &SplineRibbon::uvLength).Min(0.01f).Max(100000.0f);
        // The same lower limit that SplineRibbon::Rebuild applies itself, which also covers a step
        // set from code.
        t.Field("step", &SplineRibbon::step).Min(0.05f).Max(10000.0f);
        t.Field("buildCollider", &SplineRibbon::buildCollider);
    });
}

}  // namespace engine
