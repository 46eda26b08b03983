#include "game/generation/LevelFlow.h"

#include "game/generation/LevelGenerationManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/ScoreManager.h"

namespace Devavuzavez::Core {

void BuildCurrentLevel(LevelGenerationManager* manager) {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->LevelTracker().SetProgress(0.0f);
    }
    if (!manager) {
        return;
    }
    LevelProvider* provider = manager->Provider();
    LevelGenerator* generator = manager->Generator();
    if (provider && generator) {
        generator->Generate(provider->Provide());
    }
}

void ClearBuiltLevels(LevelGenerationManager* manager) {
    const LevelManager* levels = LevelManager::Instance();
    if (levels && levels->LevelState() == LevelManager::LevelStateType::Lost) {
        if (ScoreManager* score = ScoreManager::Instance()) {
            score->SetScore(0);
        }
    }
    if (LevelGenerator* generator = manager ? manager->Generator() : nullptr) {
        generator->Clear();
    }
}

}  // namespace Devavuzavez::Core
