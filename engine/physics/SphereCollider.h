#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// Stays a sphere under non-uniform scale: the radius grows with the largest axis.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    ShapeParams Params() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const ShapeParams& params,
                                                 const glm::vec3& scale) override;
};

}  // namespace engine
