/*
 * Gives a mesh collider the mesh's own Bullet shape at unit scale, or an owned scaled wrapper
 * around that shape otherwise.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>
#include <glm/gtc/epsilon.hpp>

namespace engine {

Collider::ShapeParams MeshCollider::Params() const {
    // The mesh is compared by address, so assigning another mesh triggers a rebuild at the next
    // sync.
    return ShapeParams{glm::vec4(0.0f), sharedMesh.get()};
}

btCollisionShape* MeshCollider::SharedShape(const ShapeParams& /*params*/, const glm::vec3& scale) {
    // Unscaled meshes use the shared tree directly: Bullet has fast casts for it.
    m_builtMesh = sharedMesh;
    if (!m_builtMesh || glm::any(glm::epsilonNotEqual(scale, glm::vec3(1.0f), 1e-6f))) {
        return nullptr;
    }
    return m_builtMesh->BulletShape();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const ShapeParams& /*params*/,
                                                           const glm::vec3& scale) {
    m_builtMesh = sharedMesh;
    btBvhTriangleMeshShape* base = m_builtMesh ? m_builtMesh->BulletShape() : nullptr;
    if (!base) {
        // Without a shape the collider stays registered, but AddToBullet skips it, so it meets no
        // query or contact.
        return nullptr;
    }
    return std::make_unique<btScaledBvhTriangleMeshShape>(base,
                                                          btVector3(scale.x, scale.y, scale.z));
}

}  // namespace engine
