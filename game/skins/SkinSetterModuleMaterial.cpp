#include "game/skins/SkinSetterModuleMaterial.h"

#include "engine/render/Material.h"
#include "game/skins/Skin.h"

SkinSetterModuleMaterial::SkinSetterModuleMaterial() {
    InitializeIds();
}

void SkinSetterModuleMaterial::SetBaseColorType(const Devavuzavez::Core::SkinTag& value) {
    baseColorType = value;
    SetSkin();
}

void SkinSetterModuleMaterial::SetEmissionColorType(const Devavuzavez::Core::SkinTag& value) {
    emissionColorType = value;
    SetSkin();
}

void SkinSetterModuleMaterial::InitializeIds() {
    baseColorId = engine::Shader::PropertyNameToId(baseColorReferenceTag);
    emissionColorId = engine::Shader::PropertyNameToId(emissionColorReferenceTag);
}

void SkinSetterModuleMaterial::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    InitializeIds();
    engine::Material* material = _Target();
    if (!material) {
        return;
    }
    material->SetColor(baseColorId, skin.GetColor(baseColorType));
    material->SetColor(emissionColorId, skin.GetColor(emissionColorType));
}
