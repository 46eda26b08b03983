#include "app/App.h"

#include "app/AutoplayDirector.h"
#include "app/CheckAssets.h"
#include "app/ProgressBar.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/storage/Storage.h"
#include "engine/ui/DebugConsole.h"
#include "game/GameTypes.h"
#include "game/race/RiderSlot.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

namespace app {

namespace {

constexpr int kStartupSceneIndex = 0;
constexpr int kGameSceneIndex = 1;

// The scene to start with: the named one, else the start-up scene that loads the game.
int FirstScene(const engine::World& world, const std::string& name) {
    if (!name.empty()) {
        return world.SceneBuildIndex(name);
    }
    return world.HasScene(kStartupSceneIndex) ? kStartupSceneIndex : kGameSceneIndex;
}

// Where the per-level report goes: a file, standard output, or nowhere.
class ReportSink {
public:
    explicit ReportSink(const std::string& path) {
        if (path == "-") {
            m_file = stdout;
        } else if (!path.empty()) {
            m_file = std::fopen(path.c_str(), "w");
            m_owned = m_file != nullptr;
        }
    }
    ~ReportSink() {
        if (m_owned) {
            std::fclose(m_file);
        }
    }
    ReportSink(const ReportSink&) = delete;
    ReportSink& operator=(const ReportSink&) = delete;
    bool Failed(const std::string& path) const { return !path.empty() && !m_file; }
    void Write(const nlohmann::json& line) {
        if (m_file) {
            const std::string text = line.dump() + "\n";
            std::fputs(text.c_str(), m_file);
            std::fflush(m_file);
        }
    }

private:
    std::FILE* m_file = nullptr;
    bool m_owned = false;
};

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

    ReportSink reportSink(options.report);
    if (reportSink.Failed(options.report)) {
        std::fprintf(stderr, "monoride: cannot write the report %s\n", options.report.c_str());
        return 1;
    }

    engine::World world;
    engine::DataReport sceneReport;
    if (!engine::RegisterScenes(world, engine::AssetDatabase::Main(), sceneReport)) {
        std::fprintf(stderr, "monoride: the scenes do not load:\n%s\n",
                     sceneReport.ToString().c_str());
        return 1;
    }
    const int firstScene = FirstScene(world, options.scene);
    if (firstScene < 0) {
        std::fprintf(stderr, "monoride: no scene named '%s'\n", options.scene.c_str());
        return 2;
    }
    RiderSlot::autopilot = options.autoplay;
    // The bar goes to the terminal's error stream unless the report itself is printed there.
    ProgressBar progress(stderr, options.levels.value_or(0),
                         options.report != "-" && ProgressBar::IsTerminal(stderr));
    if (options.autoplay || options.levels || !options.report.empty()) {
        auto& director = world.CreateObject("AutoplayDirector").AddComponent<AutoplayDirector>();
        world.DontDestroyOnLoad(director.GetSceneObject());
        director.drive = options.autoplay;
        director.levelsToPlay = options.levels.value_or(-1);
        director.onLevelFinished = [&reportSink, &progress](const nlohmann::json& line) {
            reportSink.Write(line);
            progress.LevelFinished(line.value("result", "") == "win");
        };
    }
    world.LoadScene(firstScene);

    // The debug console draws into the real window only; headless runs never show it.
    if (window && !options.headless) {
        world.GetSystem<engine::ui::DebugConsoleSystem>().SetWindow(window->Handle(),
                                                                    window->Context());
    }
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
