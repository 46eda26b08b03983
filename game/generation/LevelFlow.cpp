#include "game/generation/LevelFlow.h"

#include "engine/core/Log.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/generation/LevelNumber.h"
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
        // A level file is read when its level is first played; one that turned out broken
        // (its faults are already in the log) leaves this level without a track rather than
        // taking the game down.
        const SceneTemplate level = provider->Provide();
        if (!level) {
            engine::Log::Error("level {} cannot be built: its template '{}' did not load",
                               CurrentLevelNumber(), level.Path());
            return;
        }
        generator->Generate(level);
        // Built, the level needs its template no more: kept, every level played would stay in
        // memory (about a megabyte each). It is read again when its level comes round again.
        level.Unload();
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
