#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace engine {

// A static triangle mesh (track surfaces, walls). Both faces of a triangle are solid.
// Meshes do not touch other meshes.
class MeshCollider : public Collider {
public:
    std::shared_ptr<const TriangleMesh> sharedMesh;

protected:
    ShapeParams Params() const override;
    std::unique_ptr<btCollisionShape> BuildShape(const ShapeParams& params,
                                                 const glm::vec3& scale) override;
    btCollisionShape* SharedShape(const ShapeParams& params, const glm::vec3& scale) override;

private:
    std::shared_ptr<const TriangleMesh> m_builtMesh;  // keeps the geometry the shape points at
};

}  // namespace engine
