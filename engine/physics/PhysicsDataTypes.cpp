/*
 * Lists, for each physics component, a string name and the fields that data may set, with limits
 * on the numeric ones. One entry call registers the types in turn, and each collider's callback
 * first adds the shared base fields, then its own.
 */
#include "engine/physics/PhysicsDataTypes.h"

#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

constexpr float kMaxColliderSize = 10000.0f;  // metres, each way

// Templated because each collider has its own TypeBuilder type, while the member pointers name the
// Collider base. A new collider must call this, or its center and isTrigger stay out of its data.
template <class T>
void ColliderFields(TypeBuilder<T>& type) {
    // Shapes of a game's size: Bullet's numbers stay finite and exact within these.
    type.Field("center", &Collider::center).Range(-kMaxColliderSize, kMaxColliderSize);
    type.Field("isTrigger", &Collider::isTrigger);
}

}  // namespace

void RegisterPhysicsTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before registering, so a repeat call returns early and no name is registered twice.
    registered = true;
    RegisterComponent<BoxCollider>("BoxCollider", [](TypeBuilder<BoxCollider>& t) {
        ColliderFields(t);
        // Zero is in range: BoxCollider::BuildShape then lowers the margin to its 1e-4 floor.
        t.Field("size", &BoxCollider::size).Range(0.0f, kMaxColliderSize);
    });
    RegisterComponent<SphereCollider>("SphereCollider", [](TypeBuilder<SphereCollider>& t) {
        ColliderFields(t);
        t.Field("radius", &SphereCollider::radius).Range(0.0f, kMaxColliderSize);
    });
    RegisterComponent<CapsuleCollider>("CapsuleCollider", [](TypeBuilder<CapsuleCollider>& t) {
        ColliderFields(t);
        t.Field("radius", &CapsuleCollider::radius).Range(0.0f, kMaxColliderSize);
        // Needs no check against radius: radius 1 with height 1 is below 2 and gives a sphere.
        t.Field("height", &CapsuleCollider::height).Range(0.0f, kMaxColliderSize);
        t.Field("direction", &CapsuleCollider::direction).Range(0, 2);
    });
    RegisterComponent<MeshCollider>("MeshCollider",
                                    [](TypeBuilder<MeshCollider>& t) { ColliderFields(t); });
    RegisterComponent<Rigidbody>("Rigidbody", [](TypeBuilder<Rigidbody>& t) {
        t.Field("movedByCode", &Rigidbody::movedByCode);
    });
}

}  // namespace engine
