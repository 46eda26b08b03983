// The game in the browser: the command line comes from the page's address (see web/pre.js),
// and the browser's frame callback runs one frame at a time.
#include "app/App.h"
#include "app/CheckAssets.h"
#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/LevelSequence.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/storage/Prefs.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/RiderFactory.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Devavuzavez::Core::LevelManager;

std::unique_ptr<app::Runner> g_runner;
bool g_markedFirstFrame = false;
bool g_markedReady = false;

// Start-up milestones as performance marks, timed from the page's navigation like everything
// else the browser measures: the first drawn frame, and the ready-to-play screen.
void MarkMilestones() {
    if (!g_markedFirstFrame) {
        g_markedFirstFrame = true;
        EM_ASM({ performance.mark("monoride-first-frame"); });
    }
    const LevelManager* manager = LevelManager::Instance();
    if (!g_markedReady && manager &&
        manager->LevelState() == LevelManager::LevelStateType::NotPlaying) {
        g_markedReady = true;
        EM_ASM({ performance.mark("monoride-ready"); });
    }
}

void Frame(void*) {
    if (g_runner->Step()) {
        MarkMilestones();
        return;
    }
    emscripten_cancel_main_loop();
    const int exitCode = g_runner->Finish();
    // Closes the store and the analytics file; their last writes are on their way to storage.
    g_runner.reset();
    std::fflush(nullptr);
    EM_ASM(
        {
            if (Module["onGameExit"]) {
                Module["onGameExit"]($0);
            }
        },
        exitCode);
    emscripten_force_exit(exitCode);
}

}  // namespace

// What the page (and its tests) can ask the running game: its frames, the level and its state,
// the player's place on the track and the saved level, as one JSON object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* monoride_status() {
    static std::string text;
    nlohmann::json status;
    if (g_runner) {
        engine::Application& application = g_runner->GetApplication();
        status["frames"] = application.FramesRun();
        status["hidden"] = application.Hidden();
        const glm::ivec2 screen = engine::Screen::Of(application.GetWorld()).Size();
        status["screen"] = {screen.x, screen.y};
        status["dpi"] = engine::Screen::Of(application.GetWorld()).Dpi();
        const LevelManager* manager = LevelManager::Instance();
        status["state"] = manager ? static_cast<int>(manager->LevelState()) : -1;
        status["level"] = manager ? manager->Level() : 0;
        status["savedLevel"] = engine::Prefs::GetInt("Level", 0);
        if (PlayerBehaviour* player = application.GetWorld().FindObjectOfType<PlayerBehaviour>()) {
            // Along the track, the rider's root; across it (steering), the rider itself.
            const float along = RiderRoot(*player).GetTransform().Position().z;
            const float across = player->GetTransform().LocalPosition().x;
            status["player"] = {{"x", across}, {"z", along}, {"speed", player->CurrentSpeed()}};
        }
    }
    status["running"] = g_runner != nullptr;
    text = status.dump();
    return text.c_str();
}

int main(int argc, char** argv) {
    app::MillisecondsSinceStart();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "monoride: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("monoride %s\n", MONORIDE_VERSION);
        return 0;
    }
    if (options.levelSequence) {
        RegisterGameTypes();
        return app::PrintLevelSequence(options.levelSequence->first, options.levelSequence->second,
                                       options.assetsDir, std::cout);
    }
    if (options.checkAssets) {
        return app::CheckAssets(options, std::cout);
    }
    int exitCode = 0;
    g_runner = app::Runner::Start(options, exitCode);
    if (!g_runner) {
        return exitCode;
    }
    // 0 frames a second: the browser's own frame rate (requestAnimationFrame). Never returns.
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 1);
    return 0;
}
