#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

namespace engine {

Collider::ShapeParams MeshCollider::Params() const {
    return ShapeParams{glm::vec4(0.0f), sharedMesh.get()};
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const ShapeParams& /*params*/,
                                                           const glm::vec3& scale) {
    m_builtMesh = sharedMesh;
    btBvhTriangleMeshShape* base = m_builtMesh ? m_builtMesh->BulletShape() : nullptr;
    if (!base) {
        return nullptr;
    }
    return std::make_unique<btScaledBvhTriangleMeshShape>(base,
                                                          btVector3(scale.x, scale.y, scale.z));
}

}  // namespace engine
