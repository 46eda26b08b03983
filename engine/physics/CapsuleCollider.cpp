/*
 * Packs a capsule's fields into comparable parameters and turns them, with the world scale, into a
 * Bullet capsule along the chosen axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

Collider::ShapeParams CapsuleCollider::Params() const {
    return ShapeParams{glm::vec4(radius, height, static_cast<float>(direction), 0.0f), nullptr};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const ShapeParams& params,
                                                              const glm::vec3& scale) {
    const int axis = std::clamp(static_cast<int>(params.values.z), 0, 2);
    // A Bullet capsule is round, so the larger of the two cross-axis scales sets its radius. With
    // radius 0.5, height 2, direction 1 and scale (1, 2, 3), r is 1.5, length 4 and straight 1.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::abs(params.values.x) * across;
    const float length = std::abs(params.values.y) * scale[axis];
    // Bullet's height is the straight part between the two caps.
    const float straight = std::max(length - 2.0f * r, 0.0f);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
        default:
            return std::make_unique<btCapsuleShape>(r, straight);
    }
}

}  // namespace engine
