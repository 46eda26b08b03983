#pragma once
#include "engine/core/Core.h"
#include "game/skins/SkinTag.h"

namespace Devavuzavez::Core {
class Skin;
}

// Colours the scene's fog from a skin gradient, read at a height: 0 is the gradient's end
// (the sky's bottom on a top-to-bottom sky gradient), 1 its start. Switches fog on when
// created. The scene connects ChangeSkin to the skin it should follow, e.g.
//   skins.OnLerpingSkinChange.Add(&fog, &SkinColorSetterFogBehaviour::ChangeSkin);
class SkinColorSetterFogBehaviour : public engine::Component {
public:
    Devavuzavez::Core::SkinTag FogCT = Devavuzavez::Core::SkinTag::NotSetGradient;
    float fogColorGradientRelativeHeight = 0.5f;

    // Nothing for no skin.
    void ChangeSkin(const Devavuzavez::Core::Skin* skin);

protected:
    void Awake() override;
};
