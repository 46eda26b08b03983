#include "game/skins/SkinSetterModuleRenderer.h"

#include "engine/render/Renderer.h"
#include "game/skins/Skin.h"

SkinSetterModuleRenderer::SkinSetterModuleRenderer() {
    InitializeIds();
}

void SkinSetterModuleRenderer::SetBaseColorType(const Devavuzavez::Core::SkinTag& value) {
    baseColorType = value;
    SetSkin();
}

void SkinSetterModuleRenderer::SetEmissionColorType(const Devavuzavez::Core::SkinTag& value) {
    emissionColorType = value;
    SetSkin();
}

void SkinSetterModuleRenderer::InitializeIds() {
    baseColorId = engine::Shader::PropertyNameToId(baseColorReferenceTag);
    emissionColorId = engine::Shader::PropertyNameToId(emissionColorReferenceTag);
}

void SkinSetterModuleRenderer::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    // The names are scene data and may have changed since the last application.
    InitializeIds();
    engine::Renderer* renderer = _Target();
    if (!renderer) {
        return;
    }
    if (ValidateSet(baseColorType)) {
        renderer->GetMaterial().SetColor(baseColorId, skin.GetColor(baseColorType));
    }
    if (ValidateSet(emissionColorType)) {
        renderer->GetMaterial().SetColor(emissionColorId, skin.GetColor(emissionColorType));
    }
}
