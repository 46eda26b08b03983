/*
 * Packs the radius into shape parameters and builds a Bullet sphere from them and the scale.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

Collider::ShapeParams SphereCollider::Params() const {
    return ShapeParams{glm::vec4(radius, 0.0f, 0.0f, 0.0f), nullptr};
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const ShapeParams& params,
                                                             const glm::vec3& scale) {
    // A radius of 0.5 under scale (1, 3, 2) becomes 0.5 * 3 = 1.5.
    const float largest = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::abs(params.values.x) * largest);
}

}  // namespace engine
