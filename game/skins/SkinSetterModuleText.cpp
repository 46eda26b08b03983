/*
 * Passes one skin colour to a UI text as its outline, through a byte form.
 */
#include "game/skins/SkinSetterModuleText.h"

#include "engine/ui/Text.h"
#include "game/skins/Skin.h"

SkinSetterModuleText::SkinSetterModuleText() = default;

void SkinSetterModuleText::SetOutlineColorType(const Devavuzavez::Core::SkinTag& value) {
    outlineColorType = value;
    SetSkin();
}

void SkinSetterModuleText::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    engine::ui::Text* text = _Target();
    if (text && ValidateSet(outlineColorType)) {
        const glm::u8vec4 bytes = engine::ui::ToColor32(skin.GetColor(outlineColorType));
        // Dividing by 255 returns bytes to the 0 to 1 range: 128 becomes about 0.502.
        text->SetOutlineColor(glm::vec4(bytes) / 255.0f);
    }
}
