#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // full edge lengths in local space

protected:
    ShapeParams Params() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const ShapeParams& params,
                                                 const glm::vec3& scale) override;
};

}  // namespace engine
