#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = false;
}

Material& Renderer::GetMaterial() {
    if (!m_ownsMaterial) {
        m_material = m_material ? std::make_shared<Material>(*m_material)
                                : Material::Create(DefaultShaderName());
        m_ownsMaterial = true;
    }
    return *m_material;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
    m_ownsMaterial = m_material != nullptr;
}

void Renderer::OnEnable() {
    GetWorld().GetSystem<RenderSystem>().Add(*this);
}

void Renderer::OnDisable() {
    if (RenderSystem* system = GetWorld().FindSystem<RenderSystem>()) {
        system->Remove(*this);
    }
}

}  // namespace engine
