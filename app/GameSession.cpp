#include "app/GameSession.h"

#include "app/SaveWarning.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/data/Data.h"
#include "engine/input/InputScript.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/DebugConsole.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "game/analytics/AnalyticsAdapter.h"
#include "game/race/RiderFactory.h"
#include "game/race/RiderSlot.h"
#include "game/ui/DevelopmentBuild.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

}  // namespace

ReportSink::ReportSink(const std::string& path) {
    if (path == "-") {
        m_file = stdout;
    } else if (!path.empty()) {
        m_file = std::fopen(path.c_str(), "w");
        m_owned = m_file != nullptr;
        m_failed = m_file == nullptr;
    }
}

ReportSink::~ReportSink() {
    if (m_owned) {
        std::fclose(m_file);
    }
}

void ReportSink::Write(const nlohmann::json& line) {
    if (m_file && !m_failed) {
        const std::string text = line.dump() + "\n";
        // A full disk takes the line without a word until the flush: both are checked.
        if (std::fputs(text.c_str(), m_file) < 0 || std::fflush(m_file) != 0) {
            m_failed = true;
            m_error = std::strerror(errno);
        }
    }
}

std::string AssetsFolder(const Options& options) {
    return options.assetsDir.empty() ? engine::AssetDatabase::DefaultRoot().string()
                                     : options.assetsDir;
}

std::unique_ptr<GameSession> GameSession::Create(const Options& options, std::string& error,
                                                 int& exitCode) {
    RegisterGameTypes();
    std::error_code folderError;
    if (!options.assetsDir.empty() &&
        !std::filesystem::is_directory(options.assetsDir, folderError)) {
        error = "assets folder " + options.assetsDir + " not found";
        exitCode = 1;
        return nullptr;
    }
    if (!options.assetsDir.empty()) {
        engine::AssetDatabase::SetMainRoot(options.assetsDir);
    }
    // Level templates are most of the assets: each is read when its level is first played,
    // so that the first frames need not wait for all of them.
    engine::AssetDatabase::Main().DeferFolder("levels");
    if (options.seed) {
        engine::Random::InitState(*options.seed);
    }
    if (options.headless) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    }

    std::unique_ptr<GameSession> session(new GameSession());
    const std::filesystem::path dataFolder = engine::ResolveDataFolder(options.dataDir);
    // One game per data folder: a second one would write its own level over the first one's.
    if (!dataFolder.empty()) {
        session->m_folderLock = std::make_unique<engine::DataFolderLock>(dataFolder);
        if (session->m_folderLock->InUse()) {
            error = "another game is running on the data folder " + dataFolder.string() +
                    " (one game at a time; --data-dir names another)";
            exitCode = 1;
            return nullptr;
        }
        if (!session->m_folderLock->Held()) {
            engine::Log::Warning("The data folder cannot be locked: {}",
                                 session->m_folderLock->Error());
        }
    }
    session->m_store = std::make_unique<engine::KeyValueStore>(dataFolder);
    session->m_prefs = std::make_unique<engine::PrefsBinding>(*session->m_store);
    session->m_analytics = std::make_unique<engine::AnalyticsSession>(dataFolder.string());
    // A won level's line that a killed run saved but never sent goes out before anything
    // changes the saved level.
    AnalyticsAdapter::SendUnsentLevelFinish();
    if (options.level) {
        engine::Prefs::SetInt("Level", *options.level);
    }

    // A window unless headless; headless with a screenshot draws offscreen. The linked shader
    // programs are kept in the data folder where the driver allows it, so that the next launch
    // does not compile them again.
    // Without a data folder there is nowhere to keep them (not the folder the game was started in).
    engine::SetProgramBinaryFolder(dataFolder.empty() ? std::filesystem::path()
                                                      : dataFolder / "shaders");
    if (!options.headless || !options.screenshot.empty()) {
        engine::WindowOptions windowOptions;
        windowOptions.offscreen = options.headless;
        // Only a screenshot reads a frame back after it was shown.
        windowOptions.keepFrames = !options.screenshot.empty();
        if (options.windowSize) {
            windowOptions.width = options.windowSize->first;
            windowOptions.height = options.windowSize->second;
        }
        std::string windowError;
        session->m_window = engine::Window::Create(windowOptions, &windowError);
        if (!session->m_window) {
            error = "cannot open a window: " + windowError;
            exitCode = 1;
            return nullptr;
        }
    }

    session->m_report = std::make_unique<ReportSink>(options.report);
    if (session->m_report->Failed()) {
        error = "cannot write the report " + options.report;
        exitCode = 1;
        return nullptr;
    }

    session->m_world = std::make_unique<engine::World>();
    engine::World& world = *session->m_world;
    // Without a window the screen is the size asked for all the same: touches, the UI and the
    // cameras measure it, so a headless run plays as the same run drawn offscreen.
    if (!session->m_window && options.windowSize) {
        engine::Screen::Of(world).SetSize({options.windowSize->first, options.windowSize->second});
    }
    engine::DataReport sceneReport;
    if (!engine::RegisterScenesWhenBuilt(world, engine::AssetDatabase::Main(), sceneReport,
                                         session->m_scenesToLoad)) {
        error = "the scenes do not load:\n" + sceneReport.ToString();
        exitCode = 1;
        return nullptr;
    }
    const int firstScene = FirstScene(world, options.scene);
    if (firstScene < 0) {
        error = "no scene named '" + options.scene + "'";
        exitCode = 2;
        return nullptr;
    }
    // A missing, empty or wrong assets folder: say what is missing instead of failing later.
    if (options.scene.empty() && !world.HasScene(kGameSceneIndex)) {
        error = "no game scene (a scene with build index 1) in the assets folder " +
                AssetsFolder(options) + " (see --check-assets)";
        exitCode = 1;
        return nullptr;
    }
    // The riders every race level makes: a broken one is named now, not found mid-race.
    if (options.scene.empty()) {
        engine::DataReport riderReport;
        for (const char* rider : {RiderTemplates::kPlayer, RiderTemplates::kBot}) {
            engine::AssetDatabase::Main().LoadTemplate(rider, riderReport);
        }
        if (!riderReport.Ok()) {
            error = "the rider templates do not load:\n" + riderReport.ToString();
            exitCode = 1;
            return nullptr;
        }
    }
    // Sound: the default output in a window, opened once the first frame is shown; headless
    // runs only when SDL_AUDIODRIVER names a driver (the disk driver in tests), from their first
    // frame, so that they stay quiet everywhere else and a recording misses nothing.
    engine::audio::AudioSystem& audio = engine::audio::AudioSystem::Of(world);
    if (options.headless) {
        audio.OpenOutput(engine::audio::OutputMode::NamedDriverOnly);
    } else {
        audio.OpenOutputAfterFirstFrame(engine::audio::OutputMode::Device);
    }
    // Headless frames are of a fixed length: the sound keeps to them, so that a recording
    // holds the run's sound in its own time.
    audio.SetFollowFrames(options.headless);
    RiderSlot::autopilot = options.autoplay;
    Devavuzavez::Core::SetDebugConsoleAllowed(options.debugConsole);
    // The bar goes to the terminal's error stream unless the report itself is printed there.
    session->m_progress =
        std::make_unique<ProgressBar>(stderr, options.levels.value_or(0),
                                      options.report != "-" && ProgressBar::IsTerminal(stderr));
    if (options.autoplay || options.levels || !options.report.empty()) {
        auto& director = world.CreateObject("AutoplayDirector").AddComponent<AutoplayDirector>();
        world.KeepAcrossScenes(director.GetSceneObject());
        director.drive = options.autoplay;
        director.levelsToPlay = options.levels.value_or(-1);
        ReportSink* report = session->m_report.get();
        ProgressBar* progress = session->m_progress.get();
        director.onLevelFinished = [report, progress](const nlohmann::json& line) {
            report->Write(line);
            progress->LevelFinished(line.value("result", "") == "win");
        };
        session->m_director = engine::Handle<AutoplayDirector>(&director);
    }
    if (!options.inputScript.empty()) {
        engine::InputScript script;
        std::string scriptError;
        if (!engine::LoadInputScript(options.inputScript, script, scriptError)) {
            error = "bad input script: " + scriptError;
            exitCode = 2;
            return nullptr;
        }
        engine::InputScriptPlayer::Of(world).Play(std::move(script));
    }
    // The player sees it while their progress cannot be saved; the store keeps trying.
    auto& warning = world.CreateObject("SaveWarning").AddComponent<SaveWarning>();
    warning.Watch(*session->m_store);
    world.KeepAcrossScenes(warning.GetSceneObject());
    const engine::Handle<SaveWarning> warningHandle(&warning);
    session->m_store->SetOnWriteFailure([warningHandle](const std::string& why) {
        if (SaveWarning* shown = warningHandle.Get()) {
            shown->Show(why);
        }
    });
    if (!session->m_store->WriteFailure().empty()) {
        warning.Show(session->m_store->WriteFailure());
    }
    // The first scene is read now, the others once the first frame is shown.
    std::vector<engine::DeferredScene>& later = session->m_scenesToLoad;
    const auto first =
        std::find_if(later.begin(), later.end(), [firstScene](const engine::DeferredScene& scene) {
            return scene.buildIndex == firstScene;
        });
    if (first != later.end()) {
        if (!engine::LoadDeferredScenes(engine::AssetDatabase::Main(), {*first}, sceneReport)) {
            error = "the scenes do not load:\n" + sceneReport.ToString();
            exitCode = 1;
            return nullptr;
        }
        later.erase(first);
    }
    world.LoadScene(firstScene);

    // The debug console draws into the real window only; headless runs never show it.
    if (session->m_window && !options.headless) {
        world.GetSystem<engine::ui::DebugConsoleSystem>().SetWindow(session->m_window->Handle(),
                                                                    session->m_window->Context());
    }
    // Nobody sees a headless UI without a screenshot: it is laid out only when pointers ask.
    world.GetSystem<engine::ui::UISystem>().SetLayoutOnDemand(!session->m_window);
    session->m_application = std::make_unique<engine::Application>(world, session->m_window.get());
    if (options.headless) {
        session->m_application->SetFixedFrameTime(world.GetTime().FixedFrameTime());
    }
    return session;
}

bool GameSession::LoadRemainingScenes(std::string& error) {
    std::vector<engine::DeferredScene> files = std::move(m_scenesToLoad);
    m_scenesToLoad.clear();
    engine::DataReport report;
    if (!engine::LoadDeferredScenes(engine::AssetDatabase::Main(), files, report)) {
        error = "the scenes do not load:\n" + report.ToString();
        return false;
    }
    return true;
}

GameSession::~GameSession() {
    if (m_store) {
        m_store->SetOnWriteFailure(nullptr);
    }
    // Quit handlers run once, whoever ends the session (a won level's advance is saved then).
    if (m_world && !m_world->QuitRequested()) {
        m_world->Quit();
    }
}

}  // namespace app
