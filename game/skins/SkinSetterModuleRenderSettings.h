#pragma once
#include "game/skins/SkinSetterModule.h"

namespace engine {
class SceneRenderSettings;
}

// Colours a scene's sky, fog and ambient light: the sky from the first (top) and last
// (horizon) colour keys of a skin gradient, the fog and the ambient light from colours. Each
// tag left unset keeps the scene's own value.
class SkinSetterModuleRenderSettings : public SkinSetterModule<engine::SceneRenderSettings> {
public:
    SkinSetterModuleRenderSettings();

    Devavuzavez::Core::SkinTag skyGradientType = Devavuzavez::Core::SkinTag::NotSetGradient;
    Devavuzavez::Core::SkinTag fogColorType = Devavuzavez::Core::SkinTag::NotSetColor;
    Devavuzavez::Core::SkinTag ambientColorType = Devavuzavez::Core::SkinTag::NotSetColor;

    const Devavuzavez::Core::SkinTag& SkyGradientType() const { return skyGradientType; }
    void SetSkyGradientType(const Devavuzavez::Core::SkinTag& value);
    const Devavuzavez::Core::SkinTag& FogColorType() const { return fogColorType; }
    void SetFogColorType(const Devavuzavez::Core::SkinTag& value);
    const Devavuzavez::Core::SkinTag& AmbientColorType() const { return ambientColorType; }
    void SetAmbientColorType(const Devavuzavez::Core::SkinTag& value);

protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

extern template class SkinSetterModule<engine::SceneRenderSettings>;
