#include "app/App.h"

#include "engine/core/Core.h"

#include <cstdio>

namespace app {

namespace {

constexpr int kGameSceneIndex = 1;

void RegisterScenes(engine::World& world) {
    world.RegisterScene({"Game", kGameSceneIndex, [](engine::World&, engine::Scene&) {}});
}

}  // namespace

int Run(const Options& options) {
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    }
    engine::World world;
    RegisterScenes(world);
    world.LoadScene(kGameSceneIndex);

    if (!options.headless) {
        engine::Log::Info("No window yet: running headless");
    }
    const int64_t frames = options.frames.value_or(600);
    for (int64_t i = 0; i < frames && !world.QuitRequested(); ++i) {
        world.Step();
    }
    world.Quit();
    return 0;
}

}  // namespace app
