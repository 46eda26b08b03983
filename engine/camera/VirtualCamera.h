#pragma once
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>

namespace engine {

class Transform;

struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
};

// Where the follow offset is measured: along the world axes or the target's own axes.
enum class FollowSpace { World, Target };

// A camera position the brain can show. Each frame every active virtual camera moves its
// own transform: to its follow target plus the offset (approached with damping) and turned
// towards its look-at target. The brain shows the active one of highest priority; on a tie,
// the one enabled last.
class VirtualCamera : public Component {
public:
    int priority = 10;
    Handle<Transform> follow;
    glm::vec3 followOffset{0.0f};
    FollowSpace followSpace = FollowSpace::World;
    // Per world axis: the time in seconds in which the remaining distance shrinks by a
    // factor e. Zero follows rigidly.
    glm::vec3 followDamping{0.0f};
    Handle<Transform> lookAt;
    float lookAtDamping = 0.0f;  // the same for the turn
    LensSettings lens;

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }

    void OnEnable() override;
    void OnDisable() override;

    // The state as of the last camera update.
    const CameraState& State() const { return m_state; }
    // The next update places the camera on its targets at once, without damping.
    void SnapToTargets() { m_previousValid = false; }
    uint64_t ActivationOrder() const { return m_activation; }

    // One step of following; the camera system calls it once per frame.
    void UpdateState(float deltaTime);

private:
    CameraState m_state;
    uint64_t m_activation = 0;
    bool m_previousValid = false;
};

}  // namespace engine
