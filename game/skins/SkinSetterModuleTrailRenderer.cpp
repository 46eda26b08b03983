/*
 * Gives a trail the entire gradient found under its tag, not just the end colours.
 */
#include "game/skins/SkinSetterModuleTrailRenderer.h"

#include "engine/render/TrailRenderer.h"
#include "game/skins/Skin.h"

SkinSetterModuleTrailRenderer::SkinSetterModuleTrailRenderer() = default;

void SkinSetterModuleTrailRenderer::SetGradientType(const Devavuzavez::Core::SkinTag& value) {
    gradientType = value;
    SetSkin();
}

void SkinSetterModuleTrailRenderer::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    engine::TrailRenderer* trail = _Target();
    // With no trail or a rejected tag, the trail's present gradient stays as it is.
    if (trail && ValidateSet(gradientType)) {
        trail->colorGradient = skin.GetGradient(gradientType);
    }
}
