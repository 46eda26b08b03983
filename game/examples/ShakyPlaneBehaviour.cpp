/*
 * Answers a collider entering the plane: effects first, then score, then the end of the level on a
 * finish plane. Each manager is looked up and checked separately, so a scene without effects still
 * scores and finishes.
 */
#include "game/examples/ShakyPlaneBehaviour.h"

#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "game/effects/EffectsManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/ScoreManager.h"

namespace Devavuzavez::Examples {

namespace {
constexpr int kDefaultTemplate = -1;
constexpr float kFinishDelaySeconds = 2.0f;
}  // namespace

void ShakyPlaneBehaviour::OnTouchTrigger(engine::Collider& other) {
    EffectsManager* effects = EffectsManager::Instance();
    if (effects) {
        effects->ShakeCamera(ImpulseType);
        const glm::vec3 position = GetTransform().Position();
        // The shared material's colour: reading it must not give the plane a copy of its own.
        const engine::MeshRenderer* renderer = meshRenderer.Get();
        if (renderer && renderer->SharedMaterial()) {
            const engine::Color color(renderer->SharedMaterial()->Color());
            effects->ShowTextWorldSpace(popUpText, position, color, kDefaultTemplate);
        } else {
            effects->ShowTextWorldSpace(popUpText, position, kDefaultTemplate);
        }
    }
    if (ScoreManager* score = ScoreManager::Instance()) {
        score->SetScore(score->Score() + scoreToAdd);
    }
    if (isFinish) {
        // The routine only begins its wait here, so the reward burst below starts during the two
        // seconds before the level ends.
        StartRoutine(FinishLevel());
        if (effects) {
            effects->ShowRewardBurstWorldSpace(rewardCount, other.GetTransform().Position(),
                                               std::nullopt, kDefaultTemplate);
        }
    }
}

engine::Routine ShakyPlaneBehaviour::FinishLevel() {
    co_await engine::WaitSeconds{kFinishDelaySeconds};
    // Looked up after the wait rather than before it, because the manager may have gone in the
    // meantime. The win flag is also read only now.
    if (Core::LevelManager* levels = Core::LevelManager::Instance()) {
        if (win) {
            levels->WinLevel();
        } else {
            levels->LoseLevel();
        }
    }
}

}  // namespace Devavuzavez::Examples
