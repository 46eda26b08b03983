#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>
#include <glm/common.hpp>

#include <algorithm>

namespace engine {

Collider::ShapeParams BoxCollider::Params() const {
    return ShapeParams{glm::vec4(size, 0.0f), nullptr};
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const ShapeParams& params,
                                                          const glm::vec3& scale) {
    const glm::vec3 half = glm::abs(glm::vec3(params.values) * scale) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps its margin inside the box; thin boxes need a thinner margin to stay exact.
    const float thinnest = std::min({half.x, half.y, half.z});
    if (thinnest < shape->getMargin() * 2.0f) {
        shape->setMargin(std::max(thinnest * 0.5f, 1e-4f));
    }
    return shape;
}

}  // namespace engine
