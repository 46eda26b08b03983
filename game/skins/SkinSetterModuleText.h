#pragma once
#include "game/skins/SkinSetterModule.h"

namespace engine::ui {
class Text;
}

// Writes the outline colour of a UI text, at 8 bits per channel as outlines are drawn.
class SkinSetterModuleText : public SkinSetterModule<engine::ui::Text> {
public:
    SkinSetterModuleText();

    Devavuzavez::Core::SkinTag outlineColorType = Devavuzavez::Core::SkinTag::NotSetColor;

    const Devavuzavez::Core::SkinTag& OutlineColorType() const { return outlineColorType; }
    // Stores the tag and shows it in the active skin at once.
    void SetOutlineColorType(const Devavuzavez::Core::SkinTag& value);

protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

extern template class SkinSetterModule<engine::ui::Text>;
