/*
 * Starts one run of the game, follows its frames and turns the outcome into an exit code. Runner
 * owns a copy of the options, the session and an observer that refers to both. Frames come either
 * from Step or from Application::Run with the AfterFrame callback, and both ways lead to
 * AfterEachFrame, which observes the frame first and then loads the remaining scenes if that is
 * still to be done. Finish comes last and reports the first problem it finds.
 */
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

using Devavuzavez::Core::LevelManager;

// Watches each presented frame: start-up milestones, race frame times, and quitting after a
// milestone when asked.
class RunObserver {
public:
    RunObserver(const Options& options, GameSession& session)
        : m_options(options), m_session(session) {}

    void AfterFrame() {
        engine::World& world = m_session.GetWorld();
        // A negative time means not recorded yet, so later frames leave the milestone alone.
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
        // Only frames spent in the Playing state are sampled, so waiting on the ready or win
        // screen does not distort the race figures.
        if (m_options.frameStats && manager && state == LevelManager::LevelStateType::Playing) {
            m_race.Add(m_session.GetApplication().LastFrameSeconds());
            m_cpu.Add(cpu - m_lastCpu);
        }
        // The baseline moves on every observed frame, raced or not. The first race frame is then
        // charged only its own time: with totals of 2.0 and then 2.3 seconds it adds 0.3, not the
        // whole start-up.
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

int CheckAssets(const Options& options, std::ostream& out) {
    RegisterGameTypes();
    return RunCheckAssets(AssetsFolder(options), out);
}

std::unique_ptr<Runner> Runner::Start(const Options& options, int& exitCode) {
    std::string error;
    exitCode = 0;
    std::unique_ptr<Runner> runner(new Runner(options));
    runner->m_session = GameSession::Create(runner->m_options, error, exitCode);
    if (!runner->m_session) {
        std::fprintf(stderr, "monoride: %s\n", error.c_str());
        return nullptr;
    }
    runner->m_session->GetApplication().SetFinishFrames(options.frameStats);
    // The observer keeps references, so it gets the runner's own options and session, not the
    // caller's argument. Being declared after m_session, m_observer is destroyed before the
    // session it refers to.
    runner->m_observer = std::make_unique<RunObserver>(runner->m_options, *runner->m_session);
    return runner;
}

Runner::Runner(const Options& options) : m_options(options) {}

// Defined here because the header only declares GameSession and RunObserver, and unique_ptr needs
// the complete types to delete them.
Runner::~Runner() = default;

engine::Application& Runner::GetApplication() {
    return m_session->GetApplication();
}

std::function<void()> Runner::AfterFrame() {
    // The callback holds a plain pointer to this runner and must not outlive it. It is set even
    // when nothing is observed, because it also loads the remaining scenes.
    return [this] { AfterEachFrame(); };
}

bool Runner::LoadRemainingScenes() {
    if (m_remainingScenesRead) {
        return m_failedExitCode == 0;
    }
    // Set before the attempt, so a failed load is not tried again; later calls answer from
    // m_failedExitCode.
    m_remainingScenesRead = true;
    std::string error;
    if (!m_session->LoadRemainingScenes(error)) {
        std::fprintf(stderr, "monoride: %s\n", error.c_str());
        m_failedExitCode = 1;
        m_session->GetWorld().Quit();
        return false;
    }
    return true;
}

void Runner::AfterEachFrame() {
    if (m_options.frameStats || m_options.exitAfter != ExitAfter::Never) {
        m_observer->AfterFrame();
    }
    // A run that ends with this frame (--exit-after first-frame) needs no other scene.
    if (!m_remainingScenesRead && !m_session->GetWorld().QuitRequested()) {
        // The result can be dropped here: a failure is kept in m_failedExitCode, which Step and
        // Finish read.
        LoadRemainingScenes();
    }
}

bool Runner::Step() {
    engine::Application& application = m_session->GetApplication();
    // Checked before the frame runs, so --frames 0 draws nothing and --frames 3 stops on the
    // fourth call.
    if (m_options.frames && application.FramesRun() >= *m_options.frames) {
        return false;
    }
    if (!application.Step()) {
        return false;
    }
    AfterEachFrame();
    return m_failedExitCode == 0;
}

int Runner::Finish() {
    engine::World& world = m_session->GetWorld();
    if (!world.QuitRequested()) {
        world.Quit();
    }
    // A run without frames, such as --frames 0, did not pass through AfterEachFrame, so its scenes
    // are read here and a broken one still ends it with status 1. The load has already printed its
    // error.
    if (m_failedExitCode != 0 ||
        (m_session->GetApplication().FramesRun() == 0 && !LoadRemainingScenes())) {
        return m_failedExitCode;
    }
    if (m_options.frameStats) {
        m_observer->Print();
    }
    // Report and screenshot come before the save check, so status 1 wins over kExitNotSaved when
    // both apply.
    if (m_session->Report().Failed()) {
        std::fprintf(stderr, "monoride: could not write the report %s: %s\n",
                     m_options.report.c_str(), m_session->Report().Error().c_str());
        return 1;
    }
    if (!m_options.screenshot.empty() &&
        !m_session->GetApplication().SaveScreenshot(m_options.screenshot)) {
        std::fprintf(stderr, "monoride: could not write the screenshot %s\n",
                     m_options.screenshot.c_str());
        return 1;
    }
    // The run played, but what it won is not kept: a script (or a player) must be able to tell.
    if (const std::string& why = m_session->Store().WriteFailure(); !why.empty()) {
        std::fprintf(stderr, "monoride: progress could not be saved: %s\n", why.c_str());
        return kExitNotSaved;
    }
    return 0;
}

int Run(const Options& options) {
    int exitCode = 0;
    std::unique_ptr<Runner> runner = Runner::Start(options, exitCode);
    if (!runner) {
        return exitCode;
    }
    // No frame limit is passed as -1, which cannot clash with a given one since the parser accepts
    // only 0 and up.
    runner->GetApplication().Run(options.frames ? *options.frames : -1, runner->AfterFrame());
    return runner->Finish();
}

}  // namespace app
