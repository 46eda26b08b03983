/*
 * Applies a skin's sprite and colour to a sprite renderer, each under its own tag, so either can
 * be set alone.
 */
#include "game/skins/SkinSetterModuleSpriteRenderer.h"

#include "engine/render/SpriteRenderer.h"
#include "game/skins/Skin.h"

SkinSetterModuleSpriteRenderer::SkinSetterModuleSpriteRenderer() = default;

void SkinSetterModuleSpriteRenderer::SetSpriteType(const Devavuzavez::Core::SkinTag& value) {
    spriteType = value;
    SetSkin();
}

void SkinSetterModuleSpriteRenderer::SetColorType(const Devavuzavez::Core::SkinTag& value) {
    colorType = value;
    SetSkin();
}

void SkinSetterModuleSpriteRenderer::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    engine::SpriteRenderer* renderer = _Target();
    if (!renderer) {
        return;
    }
    if (ValidateSet(spriteType)) {
        // Whatever GetSprite returns replaces the current sprite, even an empty result; only a
        // rejected tag preserves it.
        renderer->sprite = skin.GetSprite(spriteType);
    }
    if (ValidateSet(colorType)) {
        renderer->color = skin.GetColor(colorType);
    }
}
