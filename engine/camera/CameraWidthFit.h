#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

#include <glm/vec3.hpp>

namespace engine {

// Keeps a width in view on screens of any shape: on a narrow screen (tall phones) it moves
// the virtual camera on its object back along its follow offset, until halfWidth units to
// either side of the follow target fit across the screen. Wider screens keep the offset as
// set. Runs after the per-frame updates, before the cameras move.
//   object.AddComponent<engine::CameraWidthFit>().halfWidth = 4.8f;  // beside a VirtualCamera
class CameraWidthFit : public Component {
public:
    float halfWidth = 5.0f;

    // How far the offset is stretched for a screen aspect (width / height) and a vertical
    // field of view in degrees, for an offset of the given length: 1 or more.
    static float Stretch(float aspect, float fieldOfView, float offsetLength, float halfWidth);

    void Awake() override;
    void AfterUpdate() override;

private:
    Handle<Camera> m_camera;
    glm::vec3 m_baseOffset{0.0f};
    bool m_hasBase = false;
};

}  // namespace engine
