#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/core/SceneSingleton.h"

#include <cstdint>

namespace Devavuzavez::Core {

// When the camera target moves.
enum class CameraUpdateMethod : int32_t {
    EveryFrameLate = 0,    // after all per-frame updates
    EveryPhysicsStep = 1,  // every physics step
    EveryFrame = 2,        // with the per-frame updates
};

// Copies a target's world position axis by axis (locked axes keep their own value), and its
// rotation on request, so that a virtual camera following it holds some axes fixed.
class CameraTarget : public SceneSingleton<CameraTarget> {
public:
    CameraUpdateMethod UpdateMethod = CameraUpdateMethod::EveryFrameLate;
    engine::Handle<engine::Transform> Target;
    bool LockX = false;
    bool LockY = false;
    bool LockZ = false;
    bool FollowRotation = false;

    // One follow step.
    void UpdatePosition();
    void SetCameraUpdateMethod(CameraUpdateMethod updateMethod) { UpdateMethod = updateMethod; }
    void SetLockAxis(bool lockOnX, bool lockOnY, bool lockOnZ);

protected:
    void FixedStep() override;
    void Update() override;
    void AfterUpdate() override;
};

}  // namespace Devavuzavez::Core
