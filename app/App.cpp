#include "app/App.h"

#include "app/CheckAssets.h"
#include "app/FrameStats.h"
#include "app/GameSession.h"
#include "engine/core/Core.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>
#include <memory>

namespace app {

namespace {

using Devavuzavez::Core::LevelManager;

// Watches each presented frame: start-up milestones, race frame times, and quitting after a
// milestone when asked.
class RunObserver {
public:
    RunObserver(const Options& options, GameSession& session)
        : m_options(options), m_session(session) {}

    void AfterFrame() {
        engine::World& world = m_session.GetWorld();
        if (m_startup.firstFrameMs < 0.0) {
            m_startup.firstFrameMs = MillisecondsSinceStart();
            if (m_options.exitAfter == ExitAfter::FirstFrame) {
                world.Quit();
            }
        }
        // The ready-to-play screen: the level is set up and waits for the first touch.
        const LevelManager* manager = LevelManager::Instance();
        const auto state = manager ? manager->LevelState() : LevelManager::LevelStateType::Playing;
        if (m_startup.readyMs < 0.0 && manager &&
            state == LevelManager::LevelStateType::NotPlaying) {
            m_startup.readyMs = MillisecondsSinceStart();
            if (m_options.exitAfter == ExitAfter::Ready && !world.QuitRequested()) {
                world.Quit();
            }
        }
        // CPU time of every thread, so the software rasteriser's threads count too.
        const double cpu = ProcessCpuSeconds();
        if (m_options.frameStats && manager && state == LevelManager::LevelStateType::Playing) {
            m_race.Add(m_session.GetApplication().LastFrameSeconds());
            m_cpu.Add(cpu - m_lastCpu);
        }
        m_lastCpu = cpu;
    }

    void Print() const {
        const std::string line = FrameStatsJson(m_startup, m_race, m_cpu).dump() + "\n";
        std::fputs(line.c_str(), stderr);
    }

private:
    const Options& m_options;
    GameSession& m_session;
    StartupTimes m_startup;
    FrameStats m_race;
    FrameStats m_cpu;
    double m_lastCpu = 0.0;
};

}  // namespace

int CheckAssets(const Options& options, std::ostream& out) {
    RegisterGameTypes();
    return RunCheckAssets(AssetsFolder(options), out);
}

int Run(const Options& options) {
    std::string error;
    int exitCode = 0;
    std::unique_ptr<GameSession> session = GameSession::Create(options, error, exitCode);
    if (!session) {
        std::fprintf(stderr, "monoride: %s\n", error.c_str());
        return exitCode;
    }
    engine::Application& application = session->GetApplication();
    application.SetFinishFrames(options.frameStats);
    RunObserver observer(options, *session);
    const bool observe = options.frameStats || options.exitAfter != ExitAfter::Never;
    application.Run(options.frames ? *options.frames : -1,
                    observe ? std::function<void()>([&observer] { observer.AfterFrame(); })
                            : std::function<void()>());
    engine::World& world = session->GetWorld();
    if (!world.QuitRequested()) {
        world.Quit();
    }
    if (options.frameStats) {
        observer.Print();
    }
    if (session->Report().Failed()) {
        std::fprintf(stderr, "monoride: could not write the report %s: %s\n",
                     options.report.c_str(), session->Report().Error().c_str());
        return 1;
    }
    if (!options.screenshot.empty() && !application.SaveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "monoride: could not write the screenshot %s\n",
                     options.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace app
