/*
 * Registers the collider and rigidbody components by name, tying each data field to its member
 * and, for some, to limits.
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

// Shared by the four collider types: both members belong to the Collider base, so each builder
// gets them under the same names.
template <class T>
void ColliderFields(TypeBuilder<T>& type) {
    type.Field("center", &Collider::center);
    type.Field("isTrigger", &Collider::isTrigger);
}

}  // namespace

void RegisterPhysicsTypes() {
    // Lasts for the whole process, so a second call returns before registering a type again.
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    RegisterComponent<BoxCollider>("BoxCollider", [](TypeBuilder<BoxCollider>& t) {
        ColliderFields(t);
        t.Field("size", &BoxCollider::size);
    });
    RegisterComponent<SphereCollider>("SphereCollider", [](TypeBuilder<SphereCollider>& t) {
        ColliderFields(t);
        t.Field("radius", &SphereCollider::radius).Min(0.0f);
    });
    RegisterComponent<CapsuleCollider>("CapsuleCollider", [](TypeBuilder<CapsuleCollider>& t) {
        ColliderFields(t);
        t.Field("radius", &CapsuleCollider::radius).Min(0.0f);
        // The minimum does not depend on radius: BuildShape holds the straight part at zero when
        // height is too small for the caps.
        t.Field("height", &CapsuleCollider::height).Min(0.0f);
        // Matches the axis index BuildShape uses; it clamps again because code can set the public
        // field directly.
        t.Field("direction", &CapsuleCollider::direction).Range(0, 2);
    });
    RegisterComponent<MeshCollider>("MeshCollider",
                                    [](TypeBuilder<MeshCollider>& t) { ColliderFields(t); });
    RegisterComponent<Rigidbody>("Rigidbody", [](TypeBuilder<Rigidbody>& t) {
        t.Field("isKinematic", &Rigidbody::isKinematic);
    });
}

}  // namespace engine
