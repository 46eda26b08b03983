/*
 * Copies a skin's sky gradient, fog and ambient colours into the scene's render settings
 * component. Each setter stores its tag and then calls SetSkin(), and an application writes every
 * slot whose tag is set, not just the changed one.
 */
#include "game/skins/SkinSetterModuleRenderSettings.h"

#include "engine/render/SceneRenderSettings.h"
#include "game/skins/Skin.h"

SkinSetterModuleRenderSettings::SkinSetterModuleRenderSettings() = default;

void SkinSetterModuleRenderSettings::SetSkyGradientType(const Devavuzavez::Core::SkinTag& value) {
    skyGradientType = value;
    SetSkin();
}

void SkinSetterModuleRenderSettings::SetFogColorType(const Devavuzavez::Core::SkinTag& value) {
    fogColorType = value;
    SetSkin();
}

void SkinSetterModuleRenderSettings::SetAmbientColorType(const Devavuzavez::Core::SkinTag& value) {
    ambientColorType = value;
    SetSkin();
}

void SkinSetterModuleRenderSettings::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    engine::SceneRenderSettings* settings = _Target();
    if (!settings) {
        return;
    }
    if (ValidateSet(skyGradientType)) {
        const engine::Gradient& sky = skin.GetGradient(skyGradientType);
        // A gradient without colour keys reads white throughout.
        const bool keyed = !sky.colorKeys.empty();
        // Only the ends of the key list count: red, green, blue gives a red top and a blue bottom,
        // while a single key colours both.
        settings->skyTopColor = keyed ? sky.colorKeys.front().color : engine::Color::White();
        settings->skyBottomColor = keyed ? sky.colorKeys.back().color : engine::Color::White();
    }
    if (ValidateSet(fogColorType)) {
        settings->fogColor = skin.GetColor(fogColorType);
    }
    if (ValidateSet(ambientColorType)) {
        settings->ambientLight = skin.GetColor(ambientColorType);
    }
    // The world reads its render settings from the component only when told to.
    if (settings->IsLive()) {
        // Called once after the last field, so that sky, fog and ambient light reach the world
        // together.
        settings->Apply();
    }
}
