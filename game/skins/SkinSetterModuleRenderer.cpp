#include "game/skins/SkinSetterModuleRenderer.h"

#include "engine/render/Renderer.h"
#include "game/skins/Skin.h"

void SkinSetterModuleRenderer::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    // The names are scene data and may have changed since the last application.
    InitializeIds();
    engine::Renderer* renderer = _Target();
    if (!renderer) {
        return;
    }
    // The two colours are independent: an unset tag leaves its property as it was.
    if (ValidateSet(baseColorType)) {
        renderer->GetMaterial().SetColor(baseColorId, skin.GetColor(baseColorType));
    }
    if (ValidateSet(emissionColorType)) {
        renderer->GetMaterial().SetColor(emissionColorId, skin.GetColor(emissionColorType));
    }
}
