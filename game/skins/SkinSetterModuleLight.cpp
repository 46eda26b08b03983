/*
 * Copies the skin's colour for one tag into the light; with no light, or with the tag NotSet, the
 * light keeps its colour.
 */
#include "game/skins/SkinSetterModuleLight.h"

#include "engine/render/Light.h"
#include "game/skins/Skin.h"

SkinSetterModuleLight::SkinSetterModuleLight() = default;

void SkinSetterModuleLight::SetColorType(const Devavuzavez::Core::SkinTag& value) {
    colorType = value;
    SetSkin();
}

void SkinSetterModuleLight::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    engine::Light* light = _Target();
    if (light && ValidateSet(colorType)) {
        light->color = skin.GetColor(colorType);
    }
}
