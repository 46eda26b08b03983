#include "app/App.h"

#include "app/CheckAssets.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/storage/Storage.h"
#include "game/GameTypes.h"
#include "game/analytics/AdsManager.h"
#include "game/analytics/AnalyticsAdapter.h"
#include "game/effects/HapticManager.h"
#include "game/level/LevelManager.h"

#include <cstdio>
#include <memory>

namespace app {

namespace {

constexpr int kGameSceneIndex = 1;

void BuildGameScene(engine::World& world, engine::Scene&) {
    world.CreateObject("LevelManager").AddComponent<Devavuzavez::Core::LevelManager>();
    // These subscribe to the level manager when enabled, so they come after it.
    world.CreateObject("AnalyticsAdapter").AddComponent<AnalyticsAdapter>();
    world.CreateObject("AdsManager").AddComponent<AdsManager>();
    world.CreateObject("HapticManager").AddComponent<HapticManager>();
}

void RegisterScenes(engine::World& world) {
    world.RegisterScene({"Game", kGameSceneIndex, BuildGameScene});
}

}  // namespace

std::string AssetsFolder(const Options& options) {
    return options.assetsDir.empty() ? engine::AssetDatabase::DefaultRoot().string()
                                     : options.assetsDir;
}

int CheckAssets(const Options& options, std::ostream& out) {
    RegisterGameTypes();
    return RunCheckAssets(AssetsFolder(options), out);
}

int Run(const Options& options) {
    RegisterGameTypes();
    if (!options.assetsDir.empty()) {
        engine::AssetDatabase::SetMainRoot(options.assetsDir);
    }
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    }
    if (options.headless) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    }

    const std::filesystem::path dataFolder = engine::ResolveDataFolder(options.dataDir);
    engine::KeyValueStore store(dataFolder);
    engine::PrefsBinding prefs(store);
    engine::AnalyticsSession analytics(dataFolder.string());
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
