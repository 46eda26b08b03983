/*
 * Ties a Bullet object and a serial to each collider, and registers it with the physics world
 * while enabled.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {
uint32_t g_nextSerial = 0;
}  // namespace

Collider::Collider() : m_object(std::make_unique<btCollisionObject>()), m_serial(++g_nextSerial) {
    m_object->setUserPointer(this);
}

Collider::~Collider() {
    // Null after OnDisable or once the world is destroyed, so neither order of teardown
    // unregisters twice.
    if (m_physics) {
        m_physics->Unregister(*this);
    }
}

void Collider::OnEnable() {
    GetWorld().GetSystem<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (m_physics) {
        m_physics->Unregister(*this);
    }
}

}  // namespace engine
