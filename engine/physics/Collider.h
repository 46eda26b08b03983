#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;

// Base of every collider. A collider takes part in queries and contacts while it is active
// and enabled; its shape follows the object's world pose and scale, offset by center (in the
// object's local space). Pose changes are picked up at each fixed step.
class Collider : public Component {
public:
    glm::vec3 center{0.0f};
    bool isTrigger = false;

    Collider();
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;

    // The enabled body on this object or the nearest ancestor, if any.
    Rigidbody* AttachedRigidbody() const { return m_body.Get(); }
    // Registered with the physics world: active, enabled and not destroyed.
    bool IsInWorld() const { return m_physics != nullptr; }
    // Stable across enabling and disabling; orders contact callbacks.
    uint32_t Serial() const { return m_serial; }

protected:
    // What the shape is built from, compared at each sync to notice edits of the fields.
    struct ShapeParams {
        glm::vec4 values{0.0f};
        const void* data = nullptr;
        bool operator==(const ShapeParams& other) const {
            return values == other.values && data == other.data;
        }
    };
    virtual ShapeParams Params() const = 0;
    // The shape for these parameters at this (absolute) world scale.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const ShapeParams& params,
                                                         const glm::vec3& scale) = 0;
    // A shape this collider can use without owning it; none means BuildShape makes one.
    virtual btCollisionShape* SharedShape(const ShapeParams& /*params*/,
                                          const glm::vec3& /*scale*/) {
        return nullptr;
    }

private:
    friend class PhysicsWorld;

    PhysicsWorld* m_physics = nullptr;
    std::unique_ptr<btCollisionObject> m_object;
    std::unique_ptr<btCollisionShape> m_ownedShape;
    btCollisionShape* m_shape = nullptr;  // the owned one, or one shared with other colliders
    Handle<Rigidbody> m_body;
    ShapeParams m_builtParams;
    glm::vec3 m_builtScale{0.0f};
    uint32_t m_syncedVersion = 0;
    bool m_poseStale = true;  // sync the pose whatever the version says
    glm::vec3 m_syncedCenter{0.0f};
    bool m_syncedTrigger = false;
    int m_layer = 0;
    size_t m_slot = 0;  // index in the physics world's list
    // Where a collider on a body was at the last contact step, for the sweep that finds the
    // triggers it passed through between two steps.
    glm::vec3 m_steppedOrigin{0.0f};
    bool m_stepped = false;
    uint32_t m_serial;
};

}  // namespace engine
