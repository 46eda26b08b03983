#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneSingleton.h"
#include "game/effects/EffectTemplate.h"
#include "game/effects/PopUpSpace.h"
#include "game/effects/RewardEntityComponents.h"

#include <glm/vec2.hpp>

#include <optional>

namespace Devavuzavez::Effects {

// Plays reward bursts on the UI: entities appear at a point, scatter around it, fly to a
// destination (the default target's anchored position when none is given) and are destroyed
// a while after they arrive. Keeps nothing between bursts.
class RewardMachine : public Core::SceneSingleton<RewardMachine> {
public:
    engine::Handle<engine::ui::RectTransform> defaultTargetRect;
    engine::Handle<engine::ui::RectTransform> container;

    // Screen: spawnPoint is an anchored position in the container. World: it is a screen point
    // that becomes each entity's position. Nothing happens when count <= 0. onArrive, when
    // given, runs once for each entity as it reaches the destination.
    void ShowRewardBurst(PopUpSpace space, const EffectTemplate<RewardEntityComponents>& entity,
                         glm::vec2 spawnPoint, int count,
                         std::optional<glm::vec2> destinationPoint = std::nullopt,
                         void (*onArrive)() = nullptr);
};

}  // namespace Devavuzavez::Effects
