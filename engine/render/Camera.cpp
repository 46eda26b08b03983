/*
 * Turns a camera's transform and lens settings into view and projection matrices, and uses their
 * product to convert between world points and screen pixels in both directions. The pixel size
 * feeds both the aspect ratio and these conversions, so it must be current before either is used.
 * Enabling registers the camera with the render system and stamps it with an order that helps
 * decide which tagged camera is the main one.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace engine {

void Camera::SetPixelSize(glm::ivec2 size) {
    // A zero or negative side keeps the last size, so the divisions in Aspect and ScreenPointToRay
    // never meet a zero.
    if (size.x > 0 && size.y > 0) {
        m_pixelSize = size;
    }
}

float Camera::Aspect() const {
    return static_cast<float>(m_pixelSize.x) / static_cast<float>(m_pixelSize.y);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::mat4 world =
        glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Our forward is +z; OpenGL's camera looks down -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const float halfHeight = orthographicSize;
        const float halfWidth = halfHeight * Aspect();
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane,
                          farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.0f);
    const glm::vec3 local = GetTransform().InverseTransformPoint(world);
    // Under perspective, w is 0 in the camera's own plane. Behind it w is negative and x and y
    // come out mirrored, so check z before using them.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    // Maps -1..1 to pixels: at 540x960, ndc (0, 0.5) gives (270, 720).
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(m_pixelSize.x),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(m_pixelSize.y), local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Ray ray = ScreenPointToRay({screen.x, screen.y});
    // z is a distance along the camera's forward axis, not along the ray.
    const float along = glm::dot(ray.direction, GetTransform().Forward());
    return ray.GetPoint(along != 0.0f ? screen.z / along : screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec2 ndc(screen.x / static_cast<float>(m_pixelSize.x) * 2.0f - 1.0f,
                        screen.y / static_cast<float>(m_pixelSize.y) * 2.0f - 1.0f);
    const glm::mat4 inverse = glm::inverse(ViewProjectionMatrix());
    // Unprojects the pixel at both depth ends, so the ray starts on the near plane and
    // orthographic rays run parallel.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray(glm::vec3(nearPoint), glm::vec3(farPoint - nearPoint));
}

void Camera::OnEnable() {
    static uint64_t enabled = 0;
    // The counter is shared by all cameras, so enabling one again puts it ahead of others at equal
    // depth.
    m_enableOrder = ++enabled;
    GetWorld().GetSystem<RenderSystem>().Add(*this);
}

void Camera::OnDisable() {
    if (RenderSystem* system = GetWorld().FindSystem<RenderSystem>()) {
        system->Remove(*this);
    }
}

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) {
        return nullptr;
    }
    std::vector<Camera*> cameras;
    world->FindObjectsOfType(cameras);
    Camera* main = nullptr;
    for (Camera* camera : cameras) {
        // The tag is tested here because OutranksAsMain compares only depth and enable order.
        if (camera->IsLive() && camera->GetSceneObject().HasTag("MainCamera") &&
            (!main || camera->OutranksAsMain(*main))) {
            main = camera;
        }
    }
    return main;
}

}  // namespace engine
