#pragma once
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec3.hpp>

// Points the finish camera at the player's rider when the level is won, wherever on the road
// it stopped: the camera stands at the rider plus `offset` (world axes) and looks at the rider
// plus `lookOffset`, so the rider is the picture of the win screen, not the finish arch.
// Sits on the finish camera's object; moves a target object of its own (a child) each frame.
class FinishCameraAim : public engine::Component {
public:
    engine::Handle<engine::VirtualCamera> finishCamera;  // the camera on this object unless set
    engine::Handle<engine::Transform> target;            // what the camera follows and looks at
    glm::vec3 offset{0.0f, 2.0f, 6.5f};
    glm::vec3 lookOffset{0.0f, 1.1f, 0.0f};

    bool Aiming() const { return static_cast<bool>(m_rider); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLevelWin();

    engine::Handle<engine::Transform> m_rider;
};
