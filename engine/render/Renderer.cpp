/*
 * Holds the culling arithmetic and the material ownership shared by the renderers. A caller takes
 * planes from a matrix, turns local bounds into a sphere and tests one against the other. Enabled
 * renderers are listed with the world's RenderSystem, and m_ownsMaterial records whether the held
 * material may be changed for this renderer alone.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

void FrustumPlanes(const glm::mat4& m, glm::vec4 planes[6]) {
    // glm indexes by column first, so each row is gathered across the four columns.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Follows from -w <= x <= w: with an identity matrix this is (1, 0, 0, 1), which is positive
    // for x > -1.
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
    for (int i = 0; i < 6; ++i) {
        // Unit normals make plane distances comparable with a sphere's radius.
        planes[i] /= glm::length(glm::vec3(planes[i]));
    }
}

float MaxScale(const glm::mat4& model) {
    return std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                     glm::length(glm::vec3(model[2]))});
}

BoundingSphere BoundsSphere(const glm::mat4& model, float scale, const glm::vec3& boundsMin,
                            const glm::vec3& boundsMax) {
    return {glm::vec3(model * glm::vec4((boundsMin + boundsMax) * 0.5f, 1.0f)),
            glm::length(boundsMax - boundsMin) * 0.5f * scale};
}

bool SphereVisible(const glm::vec4 planes[6], const BoundingSphere& sphere) {
    for (int i = 0; i < 6; ++i) {
        if (glm::dot(glm::vec3(planes[i]), sphere.center) + planes[i].w < -sphere.radius) {
            return false;
        }
    }
    return true;
}

bool Renderer::LocalBounds(glm::vec3& boundsMin, glm::vec3& boundsMax) const {
    if (m_type != RendererType::Mesh) {
        return false;
    }
    // The cast relies on only MeshRenderer passing RendererType::Mesh.
    const Mesh* mesh = static_cast<const MeshRenderer*>(this)->mesh.get();
    if (!mesh || mesh->indices.empty()) {
        return false;
    }
    boundsMin = mesh->BoundsMin();
    boundsMax = mesh->BoundsMax();
    return true;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = false;
}

Material& Renderer::GetMaterial() {
    if (!m_ownsMaterial) {
        // Copies, so other users of the shared material see no change; SharedMaterial() returns
        // the copy from now on.
        m_material = m_material ? std::make_shared<Material>(*m_material)
                                : Material::Create(DefaultShaderName());
        m_ownsMaterial = true;
    }
    return *m_material;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    // Null counts as not owned, so GetMaterial then creates a default.
    m_ownsMaterial = m_material != nullptr;
}

void Renderer::OnEnable() {
    GetWorld().GetSystem<RenderSystem>().Add(*this);
}

void Renderer::OnDisable() {
    // Without a render system there is nothing to leave.
    if (RenderSystem* system = GetWorld().FindSystem<RenderSystem>()) {
        system->Remove(*this);
    }
}

}  // namespace engine
