#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

btVector3 ToBt(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}

Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

uint64_t PairKey(const Collider& a, const Collider& b) {
    return (static_cast<uint64_t>(a.Serial()) << 32) | b.Serial();
}

// What a query may hit: a registered collider on a layer of the mask, triggers on request.
struct QueryFilter {
    uint32_t layerMask;
    bool hitTriggers;

    bool Accepts(const btCollisionObject* object) const {
        const Collider* collider = ColliderOf(object);
        if (!collider || !collider->IsInWorld()) {
            return false;
        }
        if ((layerMask & LayerMask::Of(collider->GetSceneObject().Layer())) == 0) {
            return false;
        }
        return hitTriggers || !collider->isTrigger;
    }
};

class RayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    RayCallback(const btVector3& from, const btVector3& to, QueryFilter filter)
        : ClosestRayResultCallback(from, to), m_filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return m_filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

private:
    QueryFilter m_filter;
};

// Contacts between the query sphere and one collider: the deepest point, seen from the sphere.
class ProbeCallback : public btCollisionWorld::ContactResultCallback {
public:
    explicit ProbeCallback(const btCollisionObject* probe) : m_probe(probe) {}
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* /*b*/, int, int) override {
        const float distance = point.getDistance();
        if (distance > 0.0f || (touching && distance >= depth)) {
            return 0;
        }
        touching = true;
        depth = distance;
        // normalWorldOnB points from the second object towards the first.
        if (a->getCollisionObject() == m_probe) {
            surface = ToGlm(point.getPositionWorldOnB());
            normal = ToGlm(point.m_normalWorldOnB);
        } else {
            surface = ToGlm(point.getPositionWorldOnA());
            normal = -ToGlm(point.m_normalWorldOnB);
        }
        return 0;
    }

    bool touching = false;
    float depth = 0.0f;
    glm::vec3 surface{0.0f};
    glm::vec3 normal{0.0f};

private:
    const btCollisionObject* m_probe;
};

// The sweep of a sphere cast. Its broadphase candidates include everything the sphere
// overlaps where it starts, which the sweep itself cannot see: those are checked here.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(btCollisionWorld& world, btCollisionObject& probe, float radius,
                  QueryFilter filter)
        : ClosestConvexResultCallback(probe.getWorldTransform().getOrigin(),
                                      probe.getWorldTransform().getOrigin()),
          overlap(&probe),
          m_world(world),
          m_probe(probe),
          m_filter(filter) {
        const btVector3 extent(radius, radius, radius);
        m_lo = probe.getWorldTransform().getOrigin() - extent;
        m_hi = probe.getWorldTransform().getOrigin() + extent;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!m_filter.Accepts(object)) {
            return false;
        }
        if (TestAabbAgainstAabb2(m_lo, m_hi, proxy->m_aabbMin, proxy->m_aabbMax)) {
            ProbeCallback probe(&m_probe);
            m_world.contactPairTest(&m_probe, object, probe);
            Collider* collider = ColliderOf(object);
            const bool better =
                probe.touching &&
                (!overlapping || probe.depth < overlap.depth ||
                 (probe.depth == overlap.depth && collider->Serial() < overlapping->Serial()));
            if (better) {
                overlapping = collider;
                overlap = probe;
            }
        }
        return true;
    }

    mutable Collider* overlapping = nullptr;
    mutable ProbeCallback overlap;

private:
    btCollisionWorld& m_world;
    btCollisionObject& m_probe;
    QueryFilter m_filter;
    btVector3 m_lo;
    btVector3 m_hi;
};

}  // namespace

// Only pairs that can report a contact become broadphase pairs.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& physics) : m_physics(physics) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Collider* a = ColliderOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Collider* b = ColliderOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && m_physics.PairAllowed(*a, *b);
    }

private:
    const PhysicsWorld& m_physics;
};

struct PhysicsInternals {
    explicit PhysicsInternals(const PhysicsWorld& physics)
        : dispatcher(&configuration),
          world(&dispatcher, &broadphase, &configuration),
          filter(physics),
          probeShape(1.0f) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Static colliders sleep; we refresh their bounds ourselves when they move.
        world.setForceUpdateAllAabbs(false);
        probe.setCollisionShape(&probeShape);
    }

    // Calls visit(object) for every collision object whose bounds meet [lo, hi].
    template <class Visit>
    void ForEachInBounds(const btVector3& lo, const btVector3& hi, Visit&& visit) {
        struct Policy : btDbvt::ICollide {
            Visit* visit;
            void Process(const btDbvtNode* leaf) override {
                auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
                (*visit)(static_cast<btCollisionObject*>(proxy->m_clientObject));
            }
        } policy;
        policy.visit = &visit;
        const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
        for (btDbvt& set : broadphase.m_sets) {
            set.collideTVNoStackAlloc(set.m_root, volume, stack, policy);
        }
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    PairFilter filter;
    btSphereShape probeShape;
    btCollisionObject probe;
    btNodeStack stack;
};

PhysicsWorld::PhysicsWorld(World& world)
    : m_world(world), m_bullet(std::make_unique<PhysicsInternals>(*this)) {
    m_layerCollides.fill(LayerMask::kAllLayers);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* collider : m_colliders) {
        RemoveFromBullet(*collider);
        collider->m_physics = nullptr;
    }
}

// ---- registration and sync -------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (collider.m_physics == this) {
        return;
    }
    collider.m_physics = this;
    collider.m_slot = m_colliders.size();
    m_colliders.push_back(&collider);
    collider.m_poseStale = true;
    collider.m_builtParams.data = &collider;  // never a real parameter: forces a build
    collider.m_layer = -1;
    Sync(collider, true);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.m_physics != this) {
        return;
    }
    RemoveFromBullet(collider);
    const size_t slot = collider.m_slot;
    m_colliders[slot] = m_colliders.back();
    m_colliders[slot]->m_slot = slot;
    m_colliders.pop_back();
    collider.m_physics = nullptr;
    // It leaves every pair, so touching again later is a new contact.
    const uint32_t serial = collider.Serial();
    m_touching.erase(std::remove_if(m_touching.begin(), m_touching.end(),
                                    [serial](uint64_t key) {
                                        return static_cast<uint32_t>(key >> 32) == serial ||
                                               static_cast<uint32_t>(key) == serial;
                                    }),
                     m_touching.end());
}

namespace {
Rigidbody* FindBody(const Collider& collider) {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        for (const auto& component : t->GetSceneObject().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(component.get());
            if (body && body->IsActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}
}  // namespace

void PhysicsWorld::Sync(Collider& collider, bool bodiesChanged) {
    btCollisionObject& object = *collider.m_object;
    bool readd = false;
    if (bodiesChanged) {
        Rigidbody* body = FindBody(collider);
        if (collider.m_body.Get() != body) {
            collider.m_body = body;
            readd = true;
        }
    }
    const int layer = collider.GetSceneObject().Layer();
    if (layer != collider.m_layer || collider.isTrigger != collider.m_syncedTrigger) {
        collider.m_layer = layer;
        collider.m_syncedTrigger = collider.isTrigger;
        readd = true;
    }
    const Transform& transform = collider.GetTransform();
    const Collider::ShapeParams params = collider.Params();
    const bool moved = collider.m_poseStale ||
                       transform.PoseVersion() != collider.m_syncedVersion ||
                       collider.center != collider.m_syncedCenter;
    if (!moved && !readd && params == collider.m_builtParams) {
        return;
    }
    const glm::mat4& matrix = transform.LocalToWorldMatrix();
    collider.m_poseStale = false;
    collider.m_syncedVersion = transform.PoseVersion();
    collider.m_syncedCenter = collider.center;
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    // A scale read back from a turning matrix wobbles in its last bits: only a real change
    // rebuilds the shape (and allocates).
    const glm::vec3 scaleChange = glm::abs(scale - collider.m_builtScale);
    const bool rescaled =
        glm::any(glm::greaterThan(scaleChange, 1e-5f * glm::max(scale, glm::vec3(1.0f))));
    if (!(params == collider.m_builtParams) || rescaled) {
        RemoveFromBullet(collider);
        collider.m_builtParams = params;
        collider.m_builtScale = scale;
        collider.m_shape = collider.SharedShape(params, scale);
        collider.m_ownedShape.reset();
        if (!collider.m_shape) {
            collider.m_ownedShape = collider.BuildShape(params, scale);
            collider.m_shape = collider.m_ownedShape.get();
        }
        object.setCollisionShape(collider.m_shape);
        readd = true;
    }
    const glm::vec3 position = glm::vec3(matrix * glm::vec4(collider.center, 1.0f));
    const glm::quat rotation = transform.Rotation();
    btTransform pose;
    pose.setOrigin(ToBt(position));
    pose.setRotation(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w));
    object.setWorldTransform(pose);
    if (readd || !object.getBroadphaseHandle()) {
        RemoveFromBullet(collider);
        AddToBullet(collider);
    } else {
        m_bullet->world.updateSingleAabb(&object);
    }
}

void PhysicsWorld::AddToBullet(Collider& collider) {
    btCollisionObject& object = *collider.m_object;
    if (!collider.m_shape || object.getBroadphaseHandle()) {
        return;
    }
    int flags = collider.m_body ? btCollisionObject::CF_KINEMATIC_OBJECT
                                : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.isTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    // Bodies stay awake so that Bullet refreshes their bounds every step.
    object.forceActivationState(collider.m_body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    m_bullet->world.addCollisionObject(&object);
}

void PhysicsWorld::RemoveFromBullet(Collider& collider) {
    btCollisionObject& object = *collider.m_object;
    if (object.getBroadphaseHandle()) {
        m_bullet->world.removeCollisionObject(&object);
    }
}

void PhysicsWorld::SyncTransforms() {
    const bool bodiesChanged = m_bodiesChanged;
    m_bodiesChanged = false;
    const bool refilter = m_refilter;
    m_refilter = false;
    for (size_t i = 0; i < m_colliders.size(); ++i) {
        Collider& collider = *m_colliders[i];
        if (refilter) {
            RemoveFromBullet(collider);
        }
        Sync(collider, bodiesChanged);
        if (refilter) {
            AddToBullet(collider);
        }
    }
}

// ---- contacts ----------------------------------------------------------------------------

bool PhysicsWorld::PairAllowed(const Collider& a, const Collider& b) const {
    if (&a == &b || !a.IsInWorld() || !b.IsInWorld()) {
        return false;
    }
    const Rigidbody* bodyA = a.m_body.Get();
    const Rigidbody* bodyB = b.m_body.Get();
    if ((!bodyA && !bodyB) || bodyA == bodyB) {
        return false;
    }
    if (a.m_layer < 0 || b.m_layer < 0) {
        return false;
    }
    return (m_layerCollides[static_cast<size_t>(a.m_layer)] & LayerMask::Of(b.m_layer)) != 0;
}

void PhysicsWorld::Simulate() {
    if (m_delivering) {
        return;  // a callback asked for a step; the current one is still being delivered
    }
    SyncTransforms();
    m_bullet->world.performDiscreteCollisionDetection();
    CollectContacts();
    m_delivering = true;
    for (size_t i = 0; i < m_pending.size(); ++i) {
        Deliver(m_pending[i]);
    }
    m_delivering = false;
    m_pending.clear();
}

void PhysicsWorld::CollectContacts() {
    btCollisionDispatcher& dispatcher = m_bullet->dispatcher;
    m_found.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        int deepest = -1;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const float distance = manifold->getContactPoint(p).getDistance();
            if (distance <= 0.0f &&
                (deepest < 0 || distance < manifold->getContactPoint(deepest).getDistance())) {
                deepest = p;
            }
        }
        if (deepest < 0) {
            continue;
        }
        Collider* a = ColliderOf(manifold->getBody0());
        Collider* b = ColliderOf(manifold->getBody1());
        if (!a || !b || !PairAllowed(*a, *b)) {
            continue;
        }
        const btManifoldPoint& point = manifold->getContactPoint(deepest);
        glm::vec3 normalOnB = ToGlm(point.m_normalWorldOnB);
        const glm::vec3 where =
            (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
        if (b->Serial() < a->Serial()) {
            std::swap(a, b);
            normalOnB = -normalOnB;
        }
        m_found.push_back(ContactKey{PairKey(*a, *b), a, b, where, normalOnB});
    }
    std::sort(m_found.begin(), m_found.end());
    m_nextTouching.clear();
    size_t old = 0;
    for (const ContactKey& contact : m_found) {
        if (!m_nextTouching.empty() && m_nextTouching.back() == contact.key) {
            continue;
        }
        m_nextTouching.push_back(contact.key);
        while (old < m_touching.size() && m_touching[old] < contact.key) {
            ++old;
        }
        if (old == m_touching.size() || m_touching[old] != contact.key) {
            m_pending.push_back(
                PendingContact{contact.a, contact.b, contact.point, contact.normalOnB});
        }
    }
    m_touching.swap(m_nextTouching);
}

void PhysicsWorld::Deliver(const PendingContact& contact) {
    Collider* a = contact.a.Get();
    Collider* b = contact.b.Get();
    if (!a || !b || !a->IsInWorld() || !b->IsInWorld()) {
        return;
    }
    const bool trigger = a->isTrigger || b->isTrigger;
    DeliverTo(*a, *b, contact.point, contact.normalOnB, trigger);
    // The first side may have switched either collider off.
    a = contact.a.Get();
    b = contact.b.Get();
    if (!a || !b || !a->IsInWorld() || !b->IsInWorld()) {
        return;
    }
    DeliverTo(*b, *a, contact.point, -contact.normalOnB, trigger);
}

namespace {
void NotifyObject(SceneObject& target, Collider& other, const Collision& collision, bool trigger) {
    const Handle<SceneObject> alive(target);
    const Handle<Collider> otherAlive(other);
    for (size_t i = 0; alive && otherAlive && i < target.Components().size(); ++i) {
        Component* component = target.Components()[i].get();
        if (!component->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* listener = dynamic_cast<ContactListener*>(component)) {
            if (trigger) {
                listener->OnTriggerEnter(other);
            } else {
                listener->OnCollisionEnter(collision);
            }
        }
    }
}
}  // namespace

void PhysicsWorld::DeliverTo(Collider& self, Collider& other, const glm::vec3& point,
                             const glm::vec3& normal, bool trigger) {
    Collision collision;
    collision.collider = &other;
    collision.gameObject = &other.GetSceneObject();
    collision.transform = &other.GetTransform();
    collision.point = point;
    collision.normal = normal;
    SceneObject& own = self.GetSceneObject();
    Rigidbody* body = self.AttachedRigidbody();
    const Handle<SceneObject> bodyObject(body ? &body->GetSceneObject() : nullptr);
    NotifyObject(own, other, collision, trigger);
    if (bodyObject && bodyObject.Get() != &own) {
        NotifyObject(*bodyObject, other, collision, trigger);
    }
}

// ---- layers ------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Warning("IgnoreLayerCollision: layers must be 0 to 31 (got {} and {})", layerA,
                     layerB);
        return;
    }
    const auto a = static_cast<size_t>(layerA);
    const auto b = static_cast<size_t>(layerB);
    if (ignore) {
        m_layerCollides[a] &= ~LayerMask::Of(layerB);
        m_layerCollides[b] &= ~LayerMask::Of(layerA);
    } else {
        m_layerCollides[a] |= LayerMask::Of(layerB);
        m_layerCollides[b] |= LayerMask::Of(layerA);
    }
    m_refilter = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        return false;
    }
    return (m_layerCollides[static_cast<size_t>(layerA)] & LayerMask::Of(layerB)) == 0;
}

// ---- queries -----------------------------------------------------------------------------

namespace {
bool HitsTriggers(QueryTriggerInteraction triggers, bool global) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && global);
}

bool ValidCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    const float length = glm::length(direction);
    return std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) &&
           std::isfinite(length) && length > 1e-12f && maxDistance > 0.0f;  // NaN fails too
}
}  // namespace

bool PhysicsWorld::CastLength(const glm::vec3& origin, const glm::vec3& unit, float maxDistance,
                              float radius, float& length) const {
    // A cast only needs to reach as far as it stays inside the bounds of everything there is:
    // endless casts become finite, and long ones stop searching where nothing can be.
    btVector3 lo;
    btVector3 hi;
    m_bullet->broadphase.getBroadphaseAabb(lo, hi);
    const glm::vec3 slack(radius + 0.01f);
    const glm::vec3 low = ToGlm(lo) - slack;
    const glm::vec3 high = ToGlm(hi) + slack;
    float enter = 0.0f;
    float leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(unit[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (low[axis] - origin[axis]) / unit[axis];
        float t1 = (high[axis] - origin[axis]) / unit[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    if (enter > leave) {
        return false;
    }
    length = std::max(leave, 1e-4f);
    return true;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) const {
    if (!ValidCast(origin, direction, maxDistance)) {
        return false;
    }
    const glm::vec3 unit = glm::normalize(direction);
    float length = 0.0f;
    if (!CastLength(origin, unit, maxDistance, 0.0f, length)) {
        return false;
    }
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * length);
    RayCallback callback(from, to,
                         QueryFilter{layerMask, HitsTriggers(triggers, queriesHitTriggers)});
    m_bullet->world.rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return false;
    }
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * length;
    hit.collider = ColliderOf(callback.m_collisionObject);
    return true;
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              RaycastHit& hit, float maxDistance, uint32_t layerMask,
                              QueryTriggerInteraction triggers) const {
    if (!(radius > 0.0f)) {
        return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    if (!ValidCast(origin, direction, maxDistance)) {
        return false;
    }
    const glm::vec3 unit = glm::normalize(direction);
    float length = 0.0f;
    if (!CastLength(origin, unit, maxDistance, radius, length)) {
        return false;
    }
    PhysicsInternals& bullet = *m_bullet;
    bullet.probeShape.setUnscaledRadius(radius);
    btTransform from;
    from.setIdentity();
    from.setOrigin(ToBt(origin));
    btTransform to;
    to.setIdentity();
    to.setOrigin(ToBt(origin + unit * length));
    bullet.probe.setWorldTransform(from);
    SweepCallback callback(bullet.world, bullet.probe, radius,
                           QueryFilter{layerMask, HitsTriggers(triggers, queriesHitTriggers)});
    bullet.world.convexSweepTest(&bullet.probeShape, from, to, callback, 0.0f);
    if (callback.overlapping) {
        // A sweep cannot see what the sphere starts in; the candidates' check did.
        hit.point = callback.overlap.surface;
        hit.normal = glm::length(callback.overlap.normal) > 0.0f
                         ? glm::normalize(callback.overlap.normal)
                         : -unit;
        hit.distance = 0.0f;
        hit.collider = callback.overlapping;
        return true;
    }
    if (!callback.hasHit()) {
        return false;
    }
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    hit.distance = callback.m_closestHitFraction * length;
    hit.collider = ColliderOf(callback.m_hitCollisionObject);
    return true;
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                std::vector<Collider*>& results, uint32_t layerMask,
                                QueryTriggerInteraction triggers) const {
    results.clear();
    if (!(radius >= 0.0f) || !std::isfinite(center.x + center.y + center.z)) {
        return 0;
    }
    PhysicsInternals& bullet = *m_bullet;
    bullet.probeShape.setUnscaledRadius(std::max(radius, 1e-4f));
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(ToBt(center));
    bullet.probe.setWorldTransform(pose);
    const QueryFilter filter{layerMask, HitsTriggers(triggers, queriesHitTriggers)};
    const btVector3 extent(radius, radius, radius);
    bullet.ForEachInBounds(ToBt(center) - extent, ToBt(center) + extent,
                           [&](btCollisionObject* object) {
                               if (!filter.Accepts(object)) {
                                   return;
                               }
                               ProbeCallback probe(&bullet.probe);
                               bullet.world.contactPairTest(&bullet.probe, object, probe);
                               if (probe.touching) {
                                   results.push_back(ColliderOf(object));
                               }
                           });
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->Serial() < b->Serial(); });
    return static_cast<int>(results.size());
}

// ---- RaycastHit and the shortcuts ----------------------------------------------------------

Transform* RaycastHit::GetTransform() const {
    return collider ? &collider->GetTransform() : nullptr;
}

SceneObject* RaycastHit::GetSceneObject() const {
    return collider ? &collider->GetSceneObject() : nullptr;
}

namespace Physics {
namespace {
PhysicsWorld* Current() {
    World* world = World::Current();
    return world ? &world->GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
             float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Current();
    return physics && physics->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             uint32_t layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Current();
    return physics &&
           physics->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

int OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                  uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = Current();
    if (!physics) {
        results.clear();
        return 0;
    }
    return physics->OverlapSphere(center, radius, results, layerMask, triggers);
}

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* physics = Current()) {
        physics->IgnoreLayerCollision(layerA, layerB, ignore);
    }
}
}  // namespace Physics

}  // namespace engine
