#pragma once
// The game's pop-up, reward and confetti templates, built in code: one factory per template.
#include "engine/data/AssetRef.h"
#include "engine/math/FloatCurve.h"
#include "engine/ui/Texture.h"
#include "game/effects/EffectTemplate.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/RewardEntityComponents.h"
#include "game/effects/TextPopUp.h"

#include <memory>

namespace engine {
class SceneObject;
}

namespace Devavuzavez::Effects {

// Big bold white text with a dark outline that rises, punches and fades.
EffectTemplate<TextPopUp> TextPopUpTemplate(engine::AssetRef<TextPopUpSettings> settings);
// A gold coin icon, 84 canvas units wide.
EffectTemplate<RewardEntityComponents> RewardCoinTemplate(
    engine::AssetRef<RewardEntitySettings> settings);
// One of four confetti effects, each destroying itself when its particles are gone:
// Confetti_1 a burst from one point, Confetti_2 two cannons from the sides, Confetti_3 a
// shower from above, Confetti_4 a gold fountain.
EffectTemplate<engine::SceneObject> ConfettiTemplate(EffectsManager::ConfettiType type);

// The pop-ups' fade: fully opaque for the first 40 % of the fade, then out smoothly. Read from
// 1 (the start of the fade) down to 0.
engine::FloatCurve DefaultFadeOutCurve();

// The coin drawn in code: a gold disc with a darker rim, an inner ring and a highlight.
std::shared_ptr<engine::ui::Sprite> CoinSprite();

}  // namespace Devavuzavez::Effects
