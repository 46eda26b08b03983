/*
 * Flags the physics world whenever a body is enabled or disabled.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnEnable() {
    GetWorld().GetSystem<PhysicsWorld>().BodiesChanged();
}

void Rigidbody::OnDisable() {
    // Without a physics world there is nothing to flag.
    if (PhysicsWorld* physics = GetWorld().FindSystem<PhysicsWorld>()) {
        physics->BodiesChanged();
    }
}

}  // namespace engine
