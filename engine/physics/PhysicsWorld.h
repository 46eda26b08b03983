#pragma once
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/math/Ray.h"
#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class btCollisionWorld;
class btCollisionObject;
class btSphereShape;

namespace engine {

class Collider;
struct PhysicsInternals;

// Collision detection for one world, on Bullet's collision world (no dynamics). Colliders
// register themselves while active and enabled. Each fixed step the colliders take their
// objects' poses, contacts are found, and OnTouchSolid / OnTouchTrigger go to the
// ContactListener components of both sides, once per pair that started touching, ordered by
// the colliders' creation. Queries see the poses of the last fixed step (or SyncTransforms).
//
//   auto& physics = world.GetSystem<engine::PhysicsWorld>();
//   engine::RaycastHit hit;
//   if (physics.SphereCast(origin, 0.1f, down, hit, 30.0f, groundMask)) { ... hit.point ... }
class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AfterFixedStep() override { Simulate(); }

    // One physics step: sync, detect, deliver callbacks.
    void Simulate();
    // Moves every collider to its object's current pose.
    void SyncTransforms();

    // Closest hit along a ray. A ray starting inside a solid does not see that solid.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = kInfiniteDistance,
                 uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfiniteDistance,
                 uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
    }
    // Closest hit of a sphere swept along direction. A sphere that already overlaps a
    // collider at the origin reports it at distance 0, with the point on that collider's
    // surface nearest to the sphere and the normal pushing the sphere out; of several, the
    // deepest. A radius of 0 or less casts a ray.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                    RaycastHit& hit, float maxDistance = kInfiniteDistance,
                    uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Every collider touching the sphere, ordered by creation. Clears results first.
    int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                      uint32_t layerMask = LayerMask::kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // The layer collision matrix; every pair of layers collides at first.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    bool queriesHitTriggers = true;

    size_t ColliderCount() const { return m_colliders.size(); }

    // Called by colliders and bodies.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void BodiesChanged() { m_bodiesChanged = true; }

private:
    struct PendingContact {
        Handle<Collider> a;
        Handle<Collider> b;
        glm::vec3 point{0.0f};
        glm::vec3 normalOnB{0.0f};  // from b towards a
    };
    struct ContactKey {
        uint64_t key;
        Collider* a;
        Collider* b;
        glm::vec3 point;
        glm::vec3 normalOnB;
        bool operator<(const ContactKey& other) const { return key < other.key; }
    };

    // refreshBounds false leaves the broadphase bounds of awake objects (those on bodies) to
    // the collision detection that follows at once: it refreshes them itself.
    void Sync(Collider& collider, bool bodiesChanged, bool refreshBounds = true);
    void SyncAll(bool refreshBounds);
    void AddToBullet(Collider& collider);
    void RemoveFromBullet(Collider& collider);
    void CollectContacts();
    void SweepMovedBodies();
    void Sweep(Collider& mover, const glm::vec3& from);
    void Deliver(const PendingContact& contact);
    void DeliverTo(Collider& self, Collider& other, const glm::vec3& point, const glm::vec3& normal,
                   bool trigger);
    bool PairAllowed(const Collider& a, const Collider& b) const;
    bool CastLength(const glm::vec3& origin, const glm::vec3& unit, float maxDistance, float radius,
                    float& length) const;

    friend struct PhysicsInternals;
    friend class TriggerSweepCallback;
    friend class PairFilter;

    std::unique_ptr<PhysicsInternals> m_bullet;
    std::vector<Collider*> m_colliders;
    std::vector<uint64_t> m_touching;  // pairs touching after the last step, sorted
    std::vector<ContactKey> m_found;
    std::vector<uint64_t> m_nextTouching;
    std::vector<PendingContact> m_pending;
    std::vector<PendingContact> m_swept;  // triggers passed through, found by the sweeps
    std::vector<Collider*> m_listenerScratch;
    std::array<uint32_t, 32> m_layerCollides;
    bool m_bodiesChanged = false;
    bool m_refilter = false;
    bool m_delivering = false;
};

// The same queries on the current world's physics.
namespace Physics {
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
             float maxDistance = kInfiniteDistance,
             uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
             float maxDistance = kInfiniteDistance,
             uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                float maxDistance = kInfiniteDistance,
                uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                  uint32_t layerMask = LayerMask::kAllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
}  // namespace Physics

}  // namespace engine
