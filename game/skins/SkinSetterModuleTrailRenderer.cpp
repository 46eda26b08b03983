#include "game/skins/SkinSetterModuleTrailRenderer.h"

#include "game/skins/Skin.h"
#include "game/skins/SkinRenderBridge.h"

SkinSetterModuleTrailRenderer::SkinSetterModuleTrailRenderer() = default;

void SkinSetterModuleTrailRenderer::SetGradientType(const Devavuzavez::Core::SkinTag& value) {
    gradientType = value;
    SetSkin();
}

void SkinSetterModuleTrailRenderer::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    engine::TrailRenderer* trail = _Target();
    if (trail && ValidateSet(gradientType)) {
        SkinRenderBridge::SetColorGradient(*trail, skin.GetGradient(gradientType));
    }
}
