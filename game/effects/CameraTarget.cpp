/*
 * Moves its own object to the target's position, in whichever of the three update callbacks
 * UpdateMethod selects; the other two do nothing.
 */
#include "game/effects/CameraTarget.h"

namespace Devavuzavez::Core {

void CameraTarget::UpdatePosition() {
    const engine::Transform* target = Target.Get();
    // Without a target the object keeps its place.
    if (!target) {
        return;
    }
    engine::Transform& own = GetTransform();
    const glm::vec3 mine = own.Position();
    const glm::vec3 theirs = target->Position();
    // With only LockY set, own (0, 5, 0) and target (3, 1, 9) give (3, 5, 9).
    own.SetPosition(
        {LockX ? mine.x : theirs.x, LockY ? mine.y : theirs.y, LockZ ? mine.z : theirs.z});
    if (FollowRotation) {
        own.SetRotation(target->Rotation());
    }
}

void CameraTarget::SetLockAxis(bool lockOnX, bool lockOnY, bool lockOnZ) {
    LockX = lockOnX;
    LockY = lockOnY;
    LockZ = lockOnZ;
}

void CameraTarget::FixedStep() {
    if (UpdateMethod == CameraUpdateMethod::EveryPhysicsStep) {
        UpdatePosition();
    }
}

void CameraTarget::Update() {
    if (UpdateMethod == CameraUpdateMethod::EveryFrame) {
        UpdatePosition();
    }
}

void CameraTarget::AfterUpdate() {
    if (UpdateMethod == CameraUpdateMethod::EveryFrameLate) {
        UpdatePosition();
    }
}

}  // namespace Devavuzavez::Core
