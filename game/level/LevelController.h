#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/generation/GenerationManager.h"

namespace Devavuzavez::Core {

// Answers the level events in the game scene: each initialisation builds the level of the
// current number through the level generation manager, each completion clears it (after a
// loss the score is reset first). Use it only beside a level generation manager whose
// HandleGenerationAndCleanUp is off, or the level is built twice.
class LevelController : public engine::Component {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("GenerationManager", &LevelController::GenerationManager);
    }

    void OnEnable() override;
    void OnDisable() override;

    // Kept for scenes that set it; the controller always works through the level generation
    // manager's singleton.
    engine::Handle<Core::GenerationManager<>> GenerationManager;

private:
    void OnLevelInit();
    void OnLevelAwake() {}
    void OnLevelStart() {}
    void OnLevelWin() {}
    void OnLevelLose() {}
    void OnLevelComplete();
};

}  // namespace Devavuzavez::Core
