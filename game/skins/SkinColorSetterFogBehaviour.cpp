/*
 * Switches the current render settings' fog on at creation, then recolours it from the skin's
 * gradient tagged FogCT at each ChangeSkin call.
 */
#include "game/skins/SkinColorSetterFogBehaviour.h"

#include "engine/render/RenderSettings.h"
#include "game/skins/Skin.h"

void SkinColorSetterFogBehaviour::Awake() {
    engine::RenderSettings::Current().fog = true;
}

void SkinColorSetterFogBehaviour::ChangeSkin(const Devavuzavez::Core::Skin* skin) {
    if (!skin) {
        return;
    }
    // Height 0.25 reads the gradient at 0.75.
    engine::RenderSettings::Current().fogColor =
        skin->GetGradient(FogCT).Evaluate(1.0f - fogColorGradientRelativeHeight);
}
