#include "engine/camera/ImpulseListener.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

void ImpulseListener::OnEnable() {
    m_applied = false;
    GetWorld().GetSystem<CameraSystem>().Add(*this);
}

void ImpulseListener::OnDisable() {
    if (CameraSystem* system = GetWorld().FindSystem<CameraSystem>()) {
        system->Remove(*this);
    }
    // Leave the camera where it would be without the shake.
    Transform& transform = GetTransform();
    if (m_applied && transform.Position() == m_written) {
        transform.SetPosition(m_base);
    }
    m_applied = false;
    m_offset = glm::vec3(0.0f);
}

void ImpulseListener::ApplyShake(const glm::vec3& impulse) {
    Transform& transform = GetTransform();
    const glm::vec3 current = transform.Position();
    // Moved by someone else since our last shake (the brain, every frame): that is the base.
    if (!m_applied || current != m_written) {
        m_base = current;
    }
    m_offset = impulse * gain;
    m_written = m_base + m_offset;
    transform.SetPosition(m_written);
    m_applied = true;
}

}  // namespace engine
