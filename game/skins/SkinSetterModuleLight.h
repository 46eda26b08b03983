#pragma once
#include "game/skins/SkinSetterModule.h"

namespace engine {
class Light;
}

// Writes a light's colour.
class SkinSetterModuleLight : public SkinSetterModule<engine::Light> {
public:
    SkinSetterModuleLight();

    Devavuzavez::Core::SkinTag colorType = Devavuzavez::Core::SkinTag::NotSetColor;

    const Devavuzavez::Core::SkinTag& ColorType() const { return colorType; }
    // Stores the tag and shows it in the active skin at once.
    void SetColorType(const Devavuzavez::Core::SkinTag& value);

protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

extern template class SkinSetterModule<engine::Light>;
