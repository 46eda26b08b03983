/*
 * Shades a sprite with the end colours of a skin gradient. The constructor looks the two shader
 * property ids up once, as their names are fixed; each application then writes both colours to the
 * renderer's material.
 */
#include "game/skins/SkinSetterModuleSpriteGradient.h"

#include "engine/render/SpriteRenderer.h"
#include "game/skins/Skin.h"

SkinSetterModuleSpriteGradient::SkinSetterModuleSpriteGradient()
    : topColorId(engine::Shader::PropertyNameToId("_TopColor")),
      bottomColorId(engine::Shader::PropertyNameToId("_BottomColor")) {}

void SkinSetterModuleSpriteGradient::SetGradientType(const Devavuzavez::Core::SkinTag& value) {
    gradientType = value;
    SetSkin();
}

void SkinSetterModuleSpriteGradient::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    const engine::Gradient& gradient = skin.GetGradient(gradientType);
    engine::SpriteRenderer* renderer = _Target();
    // The gradient fetched above is read only past this check, so an unset tag leaves the
    // material's colours as they were.
    if (!renderer || !ValidateSet(gradientType)) {
        return;
    }
    // A gradient without colour keys reads white throughout.
    const bool keyed = !gradient.colorKeys.empty();
    const engine::Color top = keyed ? gradient.colorKeys.front().color : engine::Color::White();
    const engine::Color bottom = keyed ? gradient.colorKeys.back().color : engine::Color::White();
    engine::Material& material = renderer->GetMaterial();
    material.SetColor(topColorId, top);
    material.SetColor(bottomColorId, bottom);
}
