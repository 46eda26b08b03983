/*
 * Builds tag managers and skins in code, so the skin tests need no asset files. MakeTags fills the
 * containers, and MakeSkin initialises a skin from them, then derives its colours and gradients
 * from a single shade number.
 */
#include "SkinTestSupport.h"

#include "game/skins/Skin.h"

namespace skintest {

SkinTag ColorTag(int index) {
    return SkinTag("Color" + std::to_string(index), Type::Color);
}

SkinTag GradientTag(int index) {
    return SkinTag("Gradient" + std::to_string(index), Type::Gradient);
}

SkinTag SpriteTag() {
    return SkinTag("Icon", Type::Sprite);
}

std::shared_ptr<SkinsTagManager> MakeTags(int colors, int gradients) {
    auto tags = std::make_shared<SkinsTagManager>();
    // The not-set tags go in first because entry 0 of a container is reserved for them.
    tags->colorSkinTagsContainer.Add(SkinTag::NotSetColor, true);
    tags->gradientSkinTagsContainer.Add(SkinTag::NotSetGradient, true);
    tags->spriteSkinTagsContainer.Add(SkinTag::NotSetSprite, true);
    for (int i = 0; i < colors; ++i) {
        tags->colorSkinTagsContainer.Add(ColorTag(i), true);
        // The container of all tags receives the real tags but none of the not-set ones.
        tags->allSkinTagsContainer.Add(ColorTag(i), true);
    }
    for (int i = 0; i < gradients; ++i) {
        tags->gradientSkinTagsContainer.Add(GradientTag(i), true);
        tags->allSkinTagsContainer.Add(GradientTag(i), true);
    }
    tags->spriteSkinTagsContainer.Add(SpriteTag(), true);
    tags->allSkinTagsContainer.Add(SpriteTag(), true);
    return tags;
}

// A shade of 0.2 gives (0.2, 0.1, 0.8, 1) here and (0.8, 0.9, 0.2, 1) from ShadeEnd: red, green
// and blue are inverted, alpha stays 1.
glm::vec4 ShadeColor(float shade) {
    return {shade, shade / 2.0f, 1.0f - shade, 1.0f};
}

glm::vec4 ShadeEnd(float shade) {
    return {1.0f - shade, 1.0f - shade / 2.0f, shade, 1.0f};
}

void SetTwoKeyGradient(Skin& skin, const SkinTag& tag, const glm::vec4& top,
                       const glm::vec4& bottom) {
    engine::Gradient gradient;
    // Alpha has keys of its own, 1 at both ends; the alpha of `top` and `bottom` is not copied
    // into them.
    gradient.SetKeys({{engine::Color(top), 0.0f}, {engine::Color(bottom), 1.0f}},
                     {{1.0f, 0.0f}, {1.0f, 1.0f}});
    skin.SetGradient(tag, gradient);
}

std::shared_ptr<Skin> MakeSkin(const SkinsTagManager& tags, float shade, const std::string& name) {
    auto skin = std::make_shared<Skin>();
    skin->name = name;
    // Has to come before the setters, because SetColor ignores a tag that has no entry yet. For
    // the same reason the not-set tag that the colour loop also visits changes nothing.
    skin->Initialize(tags);
    for (const auto& entry : tags.colorSkinTagsContainer.skinTags) {
        skin->SetColor(entry, engine::Color(ShadeColor(shade)));
    }
    for (const auto& entry : tags.gradientSkinTagsContainer.skinTags) {
        SetTwoKeyGradient(*skin, entry, ShadeColor(shade), ShadeEnd(shade));
    }
    return skin;
}

}  // namespace skintest
