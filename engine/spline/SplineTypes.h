#pragma once

namespace engine {

// Describes spline paths (control points in the object's local space), followers and
// spline ribbons for scene and template files. Idempotent.
void RegisterSplineTypes();

}  // namespace engine
