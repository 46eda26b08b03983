#pragma once
// Spline paths (smooth curves through local control points, measured in world units) and
// followers that ride them at a speed. See SplinePath and SplineFollower.
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
