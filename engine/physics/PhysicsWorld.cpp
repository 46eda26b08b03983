#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereTriangle.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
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

// What a cast may meet, from the broadphase: every accepted collider whose bounds (grown by
// the cast's radius) the cast enters, with the distance where it enters them. Visiting them
// nearest first lets a cast stop as soon as the bounds left lie beyond its closest hit,
// instead of testing everything an endless ray crosses.
struct CastCandidate {
    float enter;
    uint32_t serial;
    btCollisionObject* object;
    bool operator<(const CastCandidate& other) const {
        return enter < other.enter || (enter == other.enter && serial < other.serial);
    }
};

class CandidateCollector : public btBroadphaseRayCallback {
public:
    CandidateCollector(const glm::vec3& origin, const glm::vec3& unit, float length, float radius,
                       QueryFilter filter, std::vector<CastCandidate>& out)
        : m_origin(origin),
          m_unit(unit),
          m_length(length),
          m_radius(radius),
          m_filter(filter),
          m_out(out) {
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] =
                unit[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / unit[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!m_filter.Accepts(object)) {
            return true;
        }
        float enter = 0.0f;
        float leave = m_length;
        for (int axis = 0; axis < 3; ++axis) {
            const float lo = proxy->m_aabbMin[axis] - m_radius;
            const float hi = proxy->m_aabbMax[axis] + m_radius;
            if (m_unit[axis] == 0.0f) {
                if (m_origin[axis] < lo || m_origin[axis] > hi) {
                    return true;
                }
                continue;
            }
            float t0 = (lo - m_origin[axis]) / m_unit[axis];
            float t1 = (hi - m_origin[axis]) / m_unit[axis];
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        if (enter <= leave) {
            m_out.push_back(CastCandidate{enter, ColliderOf(object)->Serial(), object});
        }
        return true;
    }

private:
    glm::vec3 m_origin;
    glm::vec3 m_unit;
    float m_length;
    float m_radius;
    QueryFilter m_filter;
    std::vector<CastCandidate>& m_out;
};

// Squared distance between segments p1q1 and p2q2.
float SegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                             const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= 1e-12f && e <= 1e-12f) {
        return glm::dot(r, r);
    }
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denominator = a * e - b * b;
            s = denominator > 0.0f ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 between = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(between, between);
}

// Narrows [enter, leave] (in units of d from origin) to where origin + t d is inside the
// box from low to high, slab by slab; false when nothing is left.
bool ClipToBox(const glm::vec3& origin, const glm::vec3& d, const glm::vec3& low,
               const glm::vec3& high, float& enter, float& leave) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (low[axis] - origin[axis]) / d[axis];
        float t1 = (high[axis] - origin[axis]) / d[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

bool SegmentMeetsBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& half) {
    float enter = 0.0f;
    float leave = 1.0f;
    return ClipToBox(a, b - a, -half, half, enter, leave);
}

// Whether a ray from `from` to `to` can report this solid at all: it must start outside it
// (a ray does not see the solid it starts in) and pass within reach of its surface. Bullet's
// ray against a convex solid iterates; this spares it for the candidates whose bounds a ray
// crosses without touching the solid, such as the rider's own capsule around its probes.
// Only clear cases are decided here; everything near a surface is left to Bullet.
bool RayMayHit(const btCollisionObject& object, const btVector3& from, const btVector3& to) {
    const btCollisionShape* shape = object.getCollisionShape();
    const int type = shape->getShapeType();
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE &&
        type != CAPSULE_SHAPE_PROXYTYPE) {
        return true;
    }
    constexpr float kSlack = 1e-3f;
    const btTransform inverse = object.getWorldTransform().inverse();
    const glm::vec3 a = ToGlm(inverse * from);
    const glm::vec3 b = ToGlm(inverse * to);
    if (type == BOX_SHAPE_PROXYTYPE) {
        const glm::vec3 half =
            ToGlm(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
        if (glm::all(glm::lessThan(glm::abs(a), half - glm::vec3(kSlack)))) {
            return false;
        }
        return SegmentMeetsBox(a, b, half + glm::vec3(kSlack));
    }
    glm::vec3 top(0.0f);
    float radius = 0.0f;
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape*>(shape)->getRadius();
    } else {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        radius = capsule->getRadius();
        top[capsule->getUpAxis()] = capsule->getHalfHeight();
    }
    const glm::vec3 bottom = -top;
    const float inner = std::max(radius - kSlack, 0.0f);
    if (SegmentDistanceSquared(a, a, bottom, top) < inner * inner) {
        return false;
    }
    const float outer = radius + kSlack;
    return SegmentDistanceSquared(a, b, bottom, top) <= outer * outer;
}

// Casts meet the ground within a few metres almost always, yet may reach tens of metres:
// a cast first searches this near stretch and goes the whole way only when that finds
// nothing. The closest hit within the stretch is the closest hit of all, and both passes
// work out every hit from the whole cast, so the answer is the same either way.
constexpr float kNearReach = 4.0f;
// A cast no longer than this is short: it is searched in one go, as the near stretch would
// save it little, and a sphere's sweep of it walks a mesh's tree by its box.
constexpr float kShortCast = 2.0f * kNearReach;

// A ray against an unscaled mesh's tree, worked out as Bullet's own ray test does (the same
// triangle test, the hit as a fraction of from..to), with the tree searched only as far as
// `searchTo`.
class MeshRay : public btTriangleRaycastCallback {
public:
    MeshRay(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        hit = true;
        hitNormal = normal;
        return fraction;
    }
    void Search(const btBvhTriangleMeshShape& mesh, const btVector3& searchTo) {
        const_cast<btBvhTriangleMeshShape&>(mesh).performRaycast(this, m_from, searchTo);
    }

    bool hit = false;
    btVector3 hitNormal{0.0f, 0.0f, 0.0f};
};

// Triangle meshes meet spheres through exact tests on the triangles their tree hands out;
// the result is in the mesh's own space (unscaled meshes: Bullet's object space).
bool IsTriangleMesh(const btCollisionShape* shape) {
    return shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE ||
           shape->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

glm::vec3 ToGlmRotated(const btMatrix3x3& basis, const glm::vec3& v) {
    return ToGlm(basis * ToBt(v));
}

class MeshSweep : public btTriangleCallback {
public:
    MeshSweep(const glm::vec3& origin, const glm::vec3& unit, float radius, float best)
        : origin(origin), unit(unit), radius(radius), best(best) {}
    void processTriangle(btVector3* triangle, int, int) override {
        hit |= sphere_triangle::Sweep(origin, unit, radius, ToGlm(triangle[0]), ToGlm(triangle[1]),
                                      ToGlm(triangle[2]), best, point, normal);
    }

    glm::vec3 origin;
    glm::vec3 unit;
    float radius;
    float best;
    bool hit = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

class MeshOverlap : public btTriangleCallback {
public:
    MeshOverlap(const glm::vec3& centre, float radius) : centre(centre), radius(radius) {}
    void processTriangle(btVector3* triangle, int, int) override {
        const glm::vec3 a = ToGlm(triangle[0]);
        const glm::vec3 b = ToGlm(triangle[1]);
        const glm::vec3 c = ToGlm(triangle[2]);
        const glm::vec3 nearest = sphere_triangle::ClosestPoint(centre, a, b, c);
        const float distance = glm::length(centre - nearest);
        if (distance > radius || (touching && distance - radius >= depth)) {
            return;
        }
        touching = true;
        depth = distance - radius;
        surface = nearest;
        if (distance > 0.0f) {
            normal = (centre - nearest) / distance;
        } else {
            // The centre lies on the triangle: push out along its face.
            const glm::vec3 face = glm::cross(b - a, c - a);
            const float area = glm::length(face);
            normal = area > 0.0f ? face / area : glm::vec3(0.0f);
        }
    }

    glm::vec3 centre;
    float radius;
    bool touching = false;
    float depth = 0.0f;
    glm::vec3 surface{0.0f};
    glm::vec3 normal{0.0f};
};

// Sphere against a mesh collider, both in world space. Overlap: the deepest touch of the
// sphere at `centre`.
bool MeshSphereOverlap(const btCollisionObject& object, const glm::vec3& centre, float radius,
                       float& depth, glm::vec3& surface, glm::vec3& normal) {
    const btTransform& pose = object.getWorldTransform();
    const btTransform inverse = pose.inverse();
    const glm::vec3 local = ToGlm(inverse * ToBt(centre));
    MeshOverlap overlap(local, radius);
    static_cast<const btConcaveShape*>(object.getCollisionShape())
        ->processAllTriangles(&overlap, ToBt(local) - btVector3(radius, radius, radius),
                              ToBt(local) + btVector3(radius, radius, radius));
    if (!overlap.touching) {
        return false;
    }
    depth = overlap.depth;
    surface = ToGlm(pose * ToBt(overlap.surface));
    normal = ToGlmRotated(pose.getBasis(), overlap.normal);
    return true;
}

// Sweep against a mesh collider: the first touch nearer than `best`.
bool MeshSphereSweep(const btCollisionObject& object, const glm::vec3& origin,
                     const glm::vec3& unit, float radius, float& best, glm::vec3& point,
                     glm::vec3& normal) {
    const btTransform& pose = object.getWorldTransform();
    const btTransform inverse = pose.inverse();
    const glm::vec3 localOrigin = ToGlm(inverse * ToBt(origin));
    const glm::vec3 localUnit = ToGlmRotated(inverse.getBasis(), unit);
    MeshSweep sweep(localOrigin, localUnit, radius, best);
    const glm::vec3 localEnd = localOrigin + localUnit * best;
    const btCollisionShape* shape = object.getCollisionShape();
    // A short sweep's box holds few triangles, and the tree's box walk is cheaper per node than
    // its ray walk; a long one, unless straight along an axis, would take in far too many.
    // Both walks hand out the triangles in the tree's order, so the answer is the same.
    if (best > kShortCast && shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        const btVector3 extent(radius, radius, radius);
        const_cast<btBvhTriangleMeshShape*>(static_cast<const btBvhTriangleMeshShape*>(shape))
            ->performConvexcast(&sweep, ToBt(localOrigin), ToBt(localEnd), -extent, extent);
    } else {
        const glm::vec3 lo = glm::min(localOrigin, localEnd) - glm::vec3(radius);
        const glm::vec3 hi = glm::max(localOrigin, localEnd) + glm::vec3(radius);
        static_cast<const btConcaveShape*>(shape)->processAllTriangles(&sweep, ToBt(lo), ToBt(hi));
    }
    if (!sweep.hit) {
        return false;
    }
    best = sweep.best;
    point = ToGlm(pose * ToBt(sweep.point));
    normal = ToGlmRotated(pose.getBasis(), sweep.normal);
    return true;
}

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

// Bullet's contact and pair pools start at 4096 entries each, written through when made: some
// 4 MB. Thirty autoplayed levels touch at most ten pairs at a time and a race of 24 riders 68;
// past the pools Bullet takes more from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

struct PhysicsInternals {
    explicit PhysicsInternals(const PhysicsWorld& physics)
        : configuration(PoolSizes()),
          dispatcher(&configuration),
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
    std::vector<CastCandidate> candidates;  // scratch of the casts, kept to spare allocations

    // The candidates of a cast of the given radius, nearest first.
    std::vector<CastCandidate>& Candidates(const glm::vec3& origin, const glm::vec3& unit,
                                           float length, float radius, QueryFilter filter) {
        candidates.clear();
        CandidateCollector collector(origin, unit, length, radius, filter, candidates);
        const btVector3 extent(radius, radius, radius);
        broadphase.rayTest(ToBt(origin), ToBt(origin + unit * length), collector, -extent, extent);
        std::sort(candidates.begin(), candidates.end());
        return candidates;
    }
};

PhysicsWorld::PhysicsWorld(World& /*world*/) : m_bullet(std::make_unique<PhysicsInternals>(*this)) {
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
            if (body && body->IsLive()) {
                return body;
            }
        }
    }
    return nullptr;
}
}  // namespace

void PhysicsWorld::Sync(Collider& collider, bool bodiesChanged, bool refreshBounds) {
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
    if (readd || !object.getBroadphaseHandle()) {
        object.setWorldTransform(pose);
        RemoveFromBullet(collider);
        AddToBullet(collider);
        return;
    }
    // Objects are often touched without moving (a parent set to where it already is, a
    // sibling moved): their bounds in the broadphase are still right.
    const btTransform& current = object.getWorldTransform();
    if (current.getOrigin() == pose.getOrigin() && current.getBasis() == pose.getBasis()) {
        return;
    }
    object.setWorldTransform(pose);
    if (refreshBounds || !object.isActive()) {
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
    SyncAll(true);
}

void PhysicsWorld::SyncAll(bool refreshBounds) {
    const bool bodiesChanged = m_bodiesChanged;
    m_bodiesChanged = false;
    const bool refilter = m_refilter;
    m_refilter = false;
    for (size_t i = 0; i < m_colliders.size(); ++i) {
        Collider& collider = *m_colliders[i];
        if (refilter) {
            RemoveFromBullet(collider);
        }
        Sync(collider, bodiesChanged, refreshBounds);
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
    SyncAll(false);
    m_bullet->world.performDiscreteCollisionDetection();
    CollectContacts();
    SweepMovedBodies();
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

// Every trigger a moving shape passes through, except the mover itself.
class TriggerSweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    TriggerSweepCallback(const btCollisionObject& mover,
                         std::vector<PhysicsWorld::PendingContact>& hits, Collider& moverCollider)
        : m_mover(mover), m_hits(hits), m_moverCollider(moverCollider) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const Collider* collider = ColliderOf(object);
        return object != &m_mover && collider && collider->isTrigger;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        Collider* other = ColliderOf(result.m_hitCollisionObject);
        if (other) {
            m_hits.push_back(PhysicsWorld::PendingContact{&m_moverCollider, other,
                                                          ToGlm(result.m_hitPointLocal),
                                                          ToGlm(result.m_hitNormalLocal)});
        }
        // Keep the whole path: every trigger along it counts, not only the first.
        return m_closestHitFraction;
    }

private:
    const btCollisionObject& m_mover;
    std::vector<PhysicsWorld::PendingContact>& m_hits;
    Collider& m_moverCollider;
};

namespace {

bool Contains(const std::vector<uint64_t>& sorted, uint64_t key) {
    return std::binary_search(sorted.begin(), sorted.end(), key);
}

}  // namespace

// A body moved by its transform jumps from pose to pose: in a long frame (a phone paused the
// game, a slow device) it can jump clean over a thin trigger such as the finish. Each body
// that moved since the last step sweeps its shape along the move, and the triggers on the
// way are entered as though it had touched them.
void PhysicsWorld::SweepMovedBodies() {
    m_swept.clear();
    for (Collider* collider : m_colliders) {
        if (!collider->m_body || !collider->IsInWorld() || !collider->m_object) {
            collider->m_stepped = false;
            continue;
        }
        const glm::vec3 now = ToGlm(collider->m_object->getWorldTransform().getOrigin());
        if (collider->m_stepped && now != collider->m_steppedOrigin) {
            Sweep(*collider, collider->m_steppedOrigin);
        }
        collider->m_steppedOrigin = now;
        collider->m_stepped = true;
    }
    for (const PendingContact& hit : m_swept) {
        Collider* a = hit.a.Get();
        Collider* b = hit.b.Get();
        if (!a || !b || !PairAllowed(*a, *b)) {
            continue;
        }
        const uint64_t key = a->Serial() < b->Serial() ? PairKey(*a, *b) : PairKey(*b, *a);
        // Touching now or at the step before: the discrete contacts have it already.
        if (Contains(m_touching, key) || Contains(m_nextTouching, key)) {
            continue;
        }
        bool listed = false;
        for (const PendingContact& pending : m_pending) {
            const Collider* pa = pending.a.Get();
            const Collider* pb = pending.b.Get();
            listed = listed || (pa == a && pb == b) || (pa == b && pb == a);
        }
        if (!listed) {
            m_pending.push_back(hit);
        }
    }
}

void PhysicsWorld::Sweep(Collider& mover, const glm::vec3& from) {
    btCollisionObject& object = *mover.m_object;
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape || !shape->isConvex()) {
        return;
    }
    const btTransform& to = object.getWorldTransform();
    btTransform start = to;
    start.setOrigin(ToBt(from));
    TriggerSweepCallback callback(object, m_swept, mover);
    m_bullet->world.convexSweepTest(static_cast<const btConvexShape*>(shape), start, to, callback);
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
        if (!component->IsLive()) {
            continue;
        }
        if (auto* listener = dynamic_cast<ContactListener*>(component)) {
            if (trigger) {
                listener->OnTouchTrigger(other);
            } else {
                listener->OnTouchSolid(collision);
            }
        }
    }
}
}  // namespace

void PhysicsWorld::DeliverTo(Collider& self, Collider& other, const glm::vec3& point,
                             const glm::vec3& normal, bool trigger) {
    Collision collision;
    collision.collider = &other;
    collision.object = &other.GetSceneObject();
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
    if (!ClipToBox(origin, unit, low, high, enter, leave)) {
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
    const QueryFilter filter{layerMask, HitsTriggers(triggers, queriesHitTriggers)};
    const std::vector<CastCandidate>& candidates =
        m_bullet->Candidates(origin, unit, length, 0.0f, filter);
    // Solids first, then meshes along only what is left of the ray: a long ray through a
    // track mesh's bounds would otherwise walk its tree to a far hit before meeting the rider
    // right in front of it.
    float best = length;
    const btCollisionObject* closest = nullptr;
    btVector3 closestPoint(0.0f, 0.0f, 0.0f);
    btVector3 closestNormal(0.0f, 0.0f, 0.0f);
    for (int pass = 0; pass < 2; ++pass) {
        for (const CastCandidate& candidate : candidates) {
            if (candidate.enter > best) {
                break;  // everything left begins beyond the closest hit
            }
            btCollisionObject* object = candidate.object;
            if (IsTriangleMesh(object->getCollisionShape()) != (pass == 1)) {
                continue;
            }
            const btVector3 end = ToBt(origin + unit * best);
            if (!RayMayHit(*object, from, end)) {
                continue;
            }
            if (object->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
                const auto& mesh =
                    *static_cast<const btBvhTriangleMeshShape*>(object->getCollisionShape());
                const btTransform& pose = object->getWorldTransform();
                const btTransform inverse = pose.inverse();
                MeshRay ray(inverse * from, inverse * end);
                if (best > kShortCast) {
                    ray.Search(mesh, inverse * ToBt(origin + unit * kNearReach));
                    if (!(ray.hit && ray.m_hitFraction * best < kNearReach)) {
                        // Nothing in the near stretch, or a hit beyond it that a triangle
                        // not searched yet may come before: search the whole ray.
                        ray.hit = false;
                        ray.m_hitFraction = 1.0f;
                        ray.Search(mesh, ray.m_to);
                    }
                } else {
                    ray.Search(mesh, ray.m_to);
                }
                if (ray.hit && ray.m_hitFraction < 1.0f) {
                    closestPoint.setInterpolate3(from, end, ray.m_hitFraction);
                    closestNormal = pose.getBasis() * ray.hitNormal;
                    best *= ray.m_hitFraction;
                    closest = object;
                }
                continue;
            }
            btTransform fromPose;
            fromPose.setIdentity();
            fromPose.setOrigin(from);
            btTransform toPose;
            toPose.setIdentity();
            toPose.setOrigin(end);
            RayCallback callback(from, end, filter);
            btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                            object->getWorldTransform(), callback);
            if (callback.hasHit() && callback.m_closestHitFraction < 1.0f) {
                best *= callback.m_closestHitFraction;
                closest = object;
                closestPoint = callback.m_hitPointWorld;
                closestNormal = callback.m_hitNormalWorld;
            }
        }
    }
    if (!closest) {
        return false;
    }
    hit.point = ToGlm(closestPoint);
    hit.normal = glm::normalize(ToGlm(closestNormal));
    hit.distance = best;
    hit.collider = ColliderOf(closest);
    return true;
}

namespace {

struct SphereQuery {
    glm::vec3 origin;
    glm::vec3 unit;
    float radius;
    float length;  // of the whole cast
    QueryFilter filter;
};

// The sphere cast over the stretch [0, reach] of the whole cast; checkOverlap false when an
// earlier pass has ruled out a touch at the origin.
bool SweepSphere(PhysicsInternals& bullet, const SphereQuery& query, float reach, bool checkOverlap,
                 RaycastHit& hit) {
    const glm::vec3& origin = query.origin;
    const glm::vec3& unit = query.unit;
    const float radius = query.radius;
    const float length = query.length;
    btTransform from;
    from.setIdentity();
    from.setOrigin(ToBt(origin));
    btTransform to;
    to.setIdentity();
    to.setOrigin(ToBt(origin + unit * length));
    const std::vector<CastCandidate>& candidates =
        bullet.Candidates(origin, unit, reach, radius, query.filter);

    // A sweep cannot see what the sphere starts in: the colliders around the origin are
    // checked for a touch first, and the deepest touch is the hit.
    const btVector3 extent(radius, radius, radius);
    const btVector3 lo = from.getOrigin() - extent;
    const btVector3 hi = from.getOrigin() + extent;
    const Collider* overlapping = nullptr;
    float overlapDepth = 0.0f;
    glm::vec3 overlapPoint(0.0f);
    glm::vec3 overlapNormal(0.0f);
    for (const CastCandidate& candidate : candidates) {
        if (!checkOverlap || candidate.enter > 0.0f) {
            break;
        }
        btCollisionObject* object = candidate.object;
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) {
            continue;
        }
        float depth = 0.0f;
        glm::vec3 point(0.0f);
        glm::vec3 normal(0.0f);
        bool touching = false;
        if (IsTriangleMesh(object->getCollisionShape())) {
            touching = MeshSphereOverlap(*object, origin, radius, depth, point, normal);
        } else {
            ProbeCallback probe(&bullet.probe);
            bullet.world.contactPairTest(&bullet.probe, object, probe);
            touching = probe.touching;
            depth = probe.depth;
            point = probe.surface;
            normal = probe.normal;
        }
        // Candidates come in creation order among equals, so the first of equal depths wins.
        if (touching && (!overlapping || depth < overlapDepth)) {
            overlapping = ColliderOf(object);
            overlapDepth = depth;
            overlapPoint = point;
            overlapNormal = normal;
        }
    }
    if (overlapping) {
        hit.point = overlapPoint;
        hit.normal = glm::length(overlapNormal) > 0.0f ? glm::normalize(overlapNormal) : -unit;
        hit.distance = 0.0f;
        hit.collider = const_cast<Collider*>(overlapping);
        return true;
    }

    float best = reach;
    const btCollisionObject* closest = nullptr;
    glm::vec3 closestPoint(0.0f);
    glm::vec3 closestNormal(0.0f);
    for (const CastCandidate& candidate : candidates) {
        if (closest && candidate.enter > best) {
            break;  // everything left begins beyond the closest hit
        }
        btCollisionObject* object = candidate.object;
        if (IsTriangleMesh(object->getCollisionShape())) {
            if (MeshSphereSweep(*object, origin, unit, radius, best, closestPoint, closestNormal)) {
                closest = object;
            }
            continue;
        }
        // Always the whole cast, with the stretch as a cut-off: the hit does not depend on it.
        btCollisionWorld::ClosestConvexResultCallback callback(from.getOrigin(), to.getOrigin());
        callback.m_closestHitFraction = best / length;
        btCollisionWorld::objectQuerySingle(&bullet.probeShape, from, to, object,
                                            object->getCollisionShape(),
                                            object->getWorldTransform(), callback, 0.0f);
        if (callback.hasHit() && callback.m_closestHitFraction * length < best) {
            best = callback.m_closestHitFraction * length;
            closest = object;
            closestPoint = ToGlm(callback.m_hitPointWorld);
            closestNormal = ToGlm(callback.m_hitNormalWorld);
        }
    }
    if (!closest) {
        return false;
    }
    hit.point = closestPoint;
    hit.normal = glm::normalize(closestNormal);
    hit.distance = best;
    hit.collider = ColliderOf(closest);
    return true;
}

}  // namespace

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
    bullet.probe.setWorldTransform(from);
    const SphereQuery query{origin, unit, radius, length,
                            QueryFilter{layerMask, HitsTriggers(triggers, queriesHitTriggers)}};
    if (length <= kShortCast) {
        return SweepSphere(bullet, query, length, true, hit);
    }
    // A hit in the near stretch is final; nothing there means no touch at the origin either.
    return SweepSphere(bullet, query, kNearReach, true, hit) ||
           SweepSphere(bullet, query, length, false, hit);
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
    bullet.ForEachInBounds(
        ToBt(center) - extent, ToBt(center) + extent, [&](btCollisionObject* object) {
            if (!filter.Accepts(object)) {
                return;
            }
            if (IsTriangleMesh(object->getCollisionShape())) {
                float depth = 0.0f;
                glm::vec3 point(0.0f);
                glm::vec3 normal(0.0f);
                if (MeshSphereOverlap(*object, center, radius, depth, point, normal)) {
                    results.push_back(ColliderOf(object));
                }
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
