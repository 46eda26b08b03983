#include "app/App.h"

#include "engine/core/Core.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/storage/Storage.h"
#include "game/level/LevelManager.h"

#include <cstdio>
#include <memory>

namespace app {

namespace {

constexpr int kGameSceneIndex = 1;

void BuildGameScene(engine::World& world, engine::Scene&) {
    world.CreateObject("LevelManager").AddComponent<Devavuzavez::Core::LevelManager>();
}

void RegisterScenes(engine::World& world) {
    world.RegisterScene({"Game", kGameSceneIndex, BuildGameScene});
}

}  // namespace

int Run(const Options& options) {
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    }
    if (options.headless) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    }

    const std::filesystem::path dataFolder = engine::ResolveDataFolder(options.dataDir);
    engine::KeyValueStore store(dataFolder);
    engine::PrefsBinding prefs(store);
    if (options.level) {
        engine::Prefs::SetInt("Level", *options.level);
    }

    // A window unless headless; headless with a screenshot draws offscreen.
    std::unique_ptr<engine::Window> window;
    if (!options.headless || !options.screenshot.empty()) {
        engine::WindowOptions windowOptions;
        windowOptions.offscreen = options.headless;
        std::string error;
        window = engine::Window::Create(windowOptions, &error);
        if (!window) {
            std::fprintf(stderr, "monoride: cannot open a window: %s\n", error.c_str());
            return 1;
        }
    }

    engine::World world;
    RegisterScenes(world);
    world.LoadScene(kGameSceneIndex);

    engine::Application application(world, window.get());
    if (options.headless) {
        application.SetFixedFrameTime(world.GetTime().FixedFrameTime());
    }
    application.Run(options.frames ? *options.frames : -1);
    if (!world.QuitRequested()) {
        world.Quit();
    }
    if (!options.screenshot.empty() && !application.SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "monoride: could not write the screenshot %s\n",
                     options.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace app
