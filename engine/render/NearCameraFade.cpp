#include "engine/render/NearCameraFade.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

float NearCameraFade::OpacityAt(float distance, float fadeStart, float fadeEnd) {
    if (fadeStart <= fadeEnd) {
        return distance > fadeEnd ? 1.0f : 0.0f;
    }
    return std::clamp((distance - fadeEnd) / (fadeStart - fadeEnd), 0.0f, 1.0f);
}

void NearCameraFade::Start() {
    // Meshes only: trails and particles keep their own see-through colours.
    std::vector<MeshRenderer*> renderers;
    GetSceneObject().FindAllInChildren(renderers, true);
    m_renderers.clear();
    m_renderers.reserve(renderers.size());
    for (MeshRenderer* renderer : renderers) {
        m_renderers.emplace_back(renderer);
    }
}

void NearCameraFade::AfterUpdate() {
    if (!m_camera) {
        // Looked up once: the main camera lives as long as its scene.
        m_camera = Camera::Main();
        if (!m_camera) {
            return;
        }
    }
    const glm::vec3 point = GetTransform().TransformPoint(center);
    const float distance = glm::distance(m_camera->GetTransform().Position(), point);
    const float opacity = OpacityAt(distance, fadeStart, fadeEnd);
    // Fully drawn and staying so: nothing to touch (the usual case, and free).
    if (opacity == 1.0f && m_opacity == 1.0f) {
        return;
    }
    Apply(opacity);
}

void NearCameraFade::OnDisable() {
    if (m_opacity != 1.0f) {
        Apply(1.0f);
    }
}

void NearCameraFade::Apply(float opacity) {
    m_opacity = opacity;
    for (const Handle<Renderer>& handle : m_renderers) {
        Renderer* renderer = handle.Get();
        if (!renderer) {
            continue;
        }
        Material& material = renderer->GetMaterial();
        glm::vec4 color = material.Color();
        color.a = opacity;
        material.SetColor(color);
        material.SetBlend(opacity < 1.0f ? BlendMode::Alpha : BlendMode::Opaque);
    }
}

}  // namespace engine
