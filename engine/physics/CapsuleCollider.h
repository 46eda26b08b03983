#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis; height is the full length, caps included. A height
// below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z

protected:
    ShapeParams Params() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const ShapeParams& params,
                                                 const glm::vec3& scale) override;
};

}  // namespace engine
