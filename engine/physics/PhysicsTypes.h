#pragma once
#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>

namespace engine {

class Collider;
class SceneObject;
class Transform;

// Bit masks over the 32 object layers. Layer 2 is the one rays skip by default.
namespace LayerMask {
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int kIgnoreRaycastLayer = 2;
constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
constexpr uint32_t Of(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}
}  // namespace LayerMask

// Whether a query sees trigger colliders; UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// The closest hit of a ray or sphere cast. The collider pointer is valid until that collider
// is destroyed; keep a Handle<Collider> to hold on to it longer.
struct RaycastHit {
    glm::vec3 point{0.0f};   // on the surface of the collider hit
    glm::vec3 normal{0.0f};  // of that surface, pointing back towards the caster
    float distance = 0.0f;   // along the cast, from the origin
    Collider* collider = nullptr;

    Transform* GetTransform() const;
    SceneObject* GetSceneObject() const;
};

// A solid contact as one side sees it: the other collider, where they touch, and the normal
// pointing from the other collider towards this one.
struct Collision {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    Transform* transform = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

}  // namespace engine
