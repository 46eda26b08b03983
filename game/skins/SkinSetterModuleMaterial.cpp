/*
 * Refreshes the property ids from their names, then writes both skin colours to the material, or
 * nothing without a target.
 */
#include "game/skins/SkinSetterModuleMaterial.h"

#include "engine/render/Material.h"
#include "game/skins/Skin.h"

void SkinSetterModuleMaterial::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    InitializeIds();
    engine::Material* material = _Target();
    if (!material) {
        return;
    }
    material->SetColor(baseColorId, skin.GetColor(baseColorType));
    material->SetColor(emissionColorId, skin.GetColor(emissionColorType));
}
