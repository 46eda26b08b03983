/*
 * Each AfterUpdate rewrites the virtual camera's follow offset as a stored base offset times a
 * stretch factor. The base is taken once, in Awake or else in the first AfterUpdate that finds
 * both cameras. Scaling from the base keeps the stretch from compounding, and it also means later
 * outside changes to followOffset are overwritten.
 */
#include "engine/camera/CameraWidthFit.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// With aspect 0.5, 90 degrees, length 8 and halfWidth 5, the horizontal tangent is 0.5, the needed
// distance 10 and the result 1.25. At aspect 1 the ratio is 0.625, raised to 1.
float CameraWidthFit::Stretch(float aspect, float fieldOfView, float offsetLength,
                              float halfWidth) {
    if (aspect <= 0.0f || offsetLength <= 0.0f || halfWidth <= 0.0f) {
        return 1.0f;
    }
    const float halfVertical = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f;
    const float tanHalfHorizontal = std::tan(halfVertical) * aspect;
    const float needed = halfWidth / tanHalfHorizontal;
    return std::max(1.0f, needed / offsetLength);
}

void CameraWidthFit::Awake() {
    if (const auto* camera = GetComponent<VirtualCamera>()) {
        m_baseOffset = camera->followOffset;
        m_hasBase = true;
    }
}

void CameraWidthFit::AfterUpdate() {
    auto* camera = GetComponent<VirtualCamera>();
    if (!m_camera) {
        // Looked up again only when it went away: the search is not for every frame.
        m_camera = Camera::Main();
    }
    const Camera* main = m_camera.Get();
    if (!camera || !main) {
        return;
    }
    if (!m_hasBase) {
        m_baseOffset = camera->followOffset;
        m_hasBase = true;
    }
    const float stretch =
        Stretch(main->Aspect(), camera->lens.fieldOfView, glm::length(m_baseOffset), halfWidth);
    camera->followOffset = m_baseOffset * stretch;
}

}  // namespace engine
