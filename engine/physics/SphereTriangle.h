#pragma once
#include <glm/vec3.hpp>

// Exact sphere-against-triangle tests for casts onto triangle meshes. Bullet's general convex
// sweep runs an iterative GJK per candidate triangle; a sphere has a closed form, and the
// riders' ground cast runs against the track mesh every frame.
namespace engine::sphere_triangle {

// The point of triangle abc nearest to p (a degenerate triangle gives its nearest edge point).
glm::vec3 ClosestPoint(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                       const glm::vec3& c);

// The first touch of a sphere of the given radius whose centre moves from origin along the
// unit direction, before distance `best`: on a hit, `best` becomes the distance travelled,
// `point` the touched point of the triangle and `normal` the unit normal there, pointing
// towards the sphere. A sphere that already touches the triangle at the origin is no hit;
// check that with ClosestPoint first.
bool Sweep(const glm::vec3& origin, const glm::vec3& unit, float radius, const glm::vec3& a,
           const glm::vec3& b, const glm::vec3& c, float& best, glm::vec3& point,
           glm::vec3& normal);

}  // namespace engine::sphere_triangle
