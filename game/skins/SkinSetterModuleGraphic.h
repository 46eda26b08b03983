#pragma once
#include "game/skins/SkinSetterModule.h"

namespace engine::ui {
class Graphic;
}

// Writes the colour of a UI graphic (image, label, ...).
class SkinSetterModuleGraphic : public SkinSetterModule<engine::ui::Graphic> {
public:
    SkinSetterModuleGraphic();

    Devavuzavez::Core::SkinTag colorType = Devavuzavez::Core::SkinTag::NotSetColor;

    const Devavuzavez::Core::SkinTag& ColorType() const { return colorType; }
    // Stores the tag and shows it in the active skin at once.
    void SetColorType(const Devavuzavez::Core::SkinTag& value);

protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

extern template class SkinSetterModule<engine::ui::Graphic>;
