#pragma once
#include "game/skins/SkinSetterModule.h"

namespace engine {
class SpriteRenderer;
}

// Writes a sprite renderer's sprite and tint. Blended skins carry no sprites, so following
// every blend step clears the sprite of a valid sprite tag.
class SkinSetterModuleSpriteRenderer : public SkinSetterModule<engine::SpriteRenderer> {
public:
    SkinSetterModuleSpriteRenderer();

    Devavuzavez::Core::SkinTag spriteType = Devavuzavez::Core::SkinTag::NotSetSprite;
    Devavuzavez::Core::SkinTag colorType = Devavuzavez::Core::SkinTag::NotSetColor;

    const Devavuzavez::Core::SkinTag& SpriteType() const { return spriteType; }
    void SetSpriteType(const Devavuzavez::Core::SkinTag& value);
    const Devavuzavez::Core::SkinTag& ColorType() const { return colorType; }
    void SetColorType(const Devavuzavez::Core::SkinTag& value);

protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

extern template class SkinSetterModule<engine::SpriteRenderer>;
