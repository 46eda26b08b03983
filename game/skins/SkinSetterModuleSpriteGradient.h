#pragma once
#include "game/skins/SkinSetterModule.h"

namespace engine {
class SpriteRenderer;
}

// Shades a sprite on the "Shader Graphs/Gradient" shader: "_TopColor" from the first colour key
// of a skin gradient, "_BottomColor" from its last, on the renderer's own material.
class SkinSetterModuleSpriteGradient : public SkinSetterModule<engine::SpriteRenderer> {
public:
    SkinSetterModuleSpriteGradient();

    Devavuzavez::Core::SkinTag gradientType = Devavuzavez::Core::SkinTag::NotSetGradient;
    int topColorId = 0;
    int bottomColorId = 0;

    const Devavuzavez::Core::SkinTag& GradientType() const { return gradientType; }
    void SetGradientType(const Devavuzavez::Core::SkinTag& value);

protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

extern template class SkinSetterModule<engine::SpriteRenderer>;
