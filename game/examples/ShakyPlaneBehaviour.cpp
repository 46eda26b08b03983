#include "game/examples/ShakyPlaneBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "game/level/LevelManager.h"
#include "game/ui/ScoreManager.h"

namespace Devavuzavez::Examples {

void ShakyPlaneBehaviour::OnTriggerEnter(engine::Collider&) {
    // The effects manager raises this event as its camera shake.
    CameraShakeEvent().Invoke(ImpulseType);
    if (!popUpText.empty()) {
        engine::Log::Info("{}", popUpText);
    }
    if (ScoreManager* score = ScoreManager::Instance()) {
        score->SetScore(score->Score() + scoreToAdd);
    }
    if (isFinish) {
        StartRoutine(FinishLevel());
    }
}

engine::Routine ShakyPlaneBehaviour::FinishLevel() {
    co_await engine::WaitSeconds{2.0f};
    if (Core::LevelManager* levels = Core::LevelManager::Instance()) {
        if (win) {
            levels->WinLevel();
        } else {
            levels->LoseLevel();
        }
    }
}

}  // namespace Devavuzavez::Examples
