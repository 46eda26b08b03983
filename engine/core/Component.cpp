/*
 * Reaches the world through the owning object, and passes enabling and routine calls on to the
 * world and its scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_object->GetTransform();
}

World& Component::GetWorld() const {
    return m_object->GetWorld();
}

// The flag changes even when nothing else can happen yet: without an object, or on an inactive
// one, enabling is only remembered.
void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    if (!m_object || m_destroyed) {
        return;
    }
    if (enabled) {
        if (m_object->ActiveWithParents() && !m_object->IsDestroyed()) {
            m_object->GetWorld().AwakeComponent(*this);
        }
    } else {
        m_object->GetWorld().DeactivateComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The empty handle has generation 0, which means no routine.
    if (!m_live) {
        Log::Warning("Routine not started: '{}' is inactive or disabled", m_object->Name());
        return {};
    }
    // Passing this as owner is what lets StopAllRoutines find the routine later.
    return GetWorld().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopAllOwnedBy(this);
}

}  // namespace engine
