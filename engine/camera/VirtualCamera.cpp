/*
 * Moves a virtual camera towards its follow target, turns it towards its look-at target and stores
 * the result as the state that State() returns. Damping applies only while m_previousValid is set;
 * enabling or SnapToTargets() clears it, so the next update jumps straight to the targets.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Euler.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

namespace {
// The fraction of the remaining way covered in deltaTime with damping time `damping`.
float Approach(float damping, float deltaTime) {
    // Exponential decay makes the result independent of the frame rate for a resting target: with
    // damping 0.5, one step of 0.5 s covers 63%, as do two of 0.25 s.
    return damping > 0.0f ? 1.0f - std::exp(-deltaTime / damping) : 1.0f;
}
}  // namespace

void VirtualCamera::OnEnable() {
    m_previousValid = false;
    m_activation = GetWorld().GetSystem<CameraSystem>().Add(*this);
    // A zero step would not move a damped camera, but the cleared flag places it at once, so the
    // state is usable straight after enabling.
    UpdateState(0.0f);
}

void VirtualCamera::OnDisable() {
    if (CameraSystem* system = GetWorld().FindSystem<CameraSystem>()) {
        system->Remove(*this);
    }
}

void VirtualCamera::UpdateState(float deltaTime) {
    Transform& own = GetTransform();
    glm::vec3 position = own.Position();
    if (const Transform* target = follow.Get()) {
        const glm::vec3 offset =
            followSpace == FollowSpace::Target ? target->Rotation() * followOffset : followOffset;
        const glm::vec3 desired = target->Position() + offset;
        if (m_previousValid) {
            for (int axis = 0; axis < 3; ++axis) {
                position[axis] +=
                    (desired[axis] - position[axis]) * Approach(followDamping[axis], deltaTime);
            }
        } else {
            position = desired;
        }
        own.SetPosition(position);
    }
    glm::quat rotation = own.Rotation();
    if (const Transform* target = lookAt.Get()) {
        const glm::vec3 towards = target->Position() - position;
        // On top of the target there is no direction to turn to, so the old rotation stays.
        if (glm::length(towards) > 1e-5f) {
            const glm::quat desired = LookRotation(towards);
            rotation = m_previousValid
                           ? glm::slerp(rotation, desired, Approach(lookAtDamping, deltaTime))
                           : desired;
            own.SetRotation(rotation);
        }
    }
    m_state.position = position;
    m_state.rotation = own.Rotation();
    m_state.fieldOfView = lens.fieldOfView;
    m_state.nearClipPlane = lens.nearClipPlane;
    m_state.farClipPlane = lens.farClipPlane;
    m_previousValid = true;
}

}  // namespace engine
