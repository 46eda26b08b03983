/*
 * Runs the start-up sequence as one routine: load the game scene, make it active, initialise the
 * level, wait out the minimum time, unload the start-up scene. The dots advance once per frame
 * during both waits.
 */
#include "game/level/Preloader.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/level/LevelManager.h"

namespace Devavuzavez::Core {

void PreloaderManager::Start() {
    StartRoutine(Loading());
}

void PreloaderManager::UpdateLoadingAnimation(float& dotTimer) {
    dotTimer += engine::Time::DeltaTime();
    // The text runs through "", ".", ".." and "..." and then begins again, one step per interval.
    if (dotTimer > dotsUpdateInterval) {
        if (sb.size() > 2) {
            sb.clear();
        } else {
            sb.push_back('.');
        }
        ShowDots();
        dotTimer = 0.0f;
    }
}

void PreloaderManager::ShowDots() {
    if (engine::ui::Text* label = dotsText.Get()) {
        label->SetText(sb);
    }
}

engine::Routine PreloaderManager::Loading() {
    sb.clear();
    sb.reserve(3);
    ShowDots();
    float dotTimer = 0.0f;

    // Must be set before loading begins, or the manager in the game scene could initialise the
    // level itself ahead of the call below.
    LevelManager::PauseInitialisationDueToPreloading = true;
    engine::World& world = GetWorld();
    ao = world.LoadSceneInSteps(GAME_SCENE_BUILD_INDEX, engine::LoadSceneMode::Additive);
    const double startTime = world.GetTime().GameTime();

    while (ao->Progress() < 1.0f) {
        UpdateLoadingAnimation(dotTimer);
        co_await engine::NextFrame{};
    }

    // The game scene by its build index, wherever it sits in the list of loaded scenes.
    if (engine::Scene* game = world.GetSceneByBuildIndex(GAME_SCENE_BUILD_INDEX)) {
        world.SetActiveScene(*game);
    }
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->Initialize();
    }

    // Loading time counts towards the minimum: after 0.3 s of loading, a minimum of 0.5 s leaves
    // 0.2 s to wait.
    while (holdForMinimumTime && world.GetTime().GameTime() - startTime < minPreloadingTime) {
        UpdateLoadingAnimation(dotTimer);
        co_await engine::NextFrame{};
    }

    // Comes last because that scene holds this component.
    if (engine::Scene* startUp = world.GetSceneByBuildIndex(START_UP_SCENE_BUILD_INDEX)) {
        world.UnloadSceneInSteps(*startUp);
    }
}

}  // namespace Devavuzavez::Core
