#pragma once

namespace engine {

// Largest coordinate of a path's point, and largest distance along a path, in files (metres).
constexpr float kMaxPathCoordinate = 100000.0f;

// Describes spline paths (control points in the object's local space), followers and
// spline ribbons for scene and template files. Idempotent.
void RegisterSplineTypes();

}  // namespace engine
