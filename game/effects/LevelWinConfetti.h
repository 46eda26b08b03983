#pragma once
#include "engine/core/Component.h"
#include "game/effects/EffectsManager.h"

// Celebrates every won level with a confetti of the effects manager: the scene's hook for
// PlayConfetti, subscribed to the level manager's win while enabled.
class LevelWinConfetti : public engine::Component {
public:
    EffectsManager::ConfettiType confettiType = EffectsManager::ConfettiType::Confetti_2;

    void PlayConfetti();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
