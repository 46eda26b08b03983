#pragma once

namespace engine {

// Describes the colliders and the rigidbody for scene and template files. A mesh collider's
// triangles come from code (a spline ribbon gives the track's); only its common fields are
// data. Idempotent.
void RegisterPhysicsTypes();

}  // namespace engine
