// The game in the browser: the command line comes from the page's address (see web/pre.js),
// and the browser's frame callback runs one frame at a time.
#include "app/AddressFlags.h"
#include "app/App.h"
#include "app/Startup.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "game/level/LevelManager.h"
#include "game/level/Preloader.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/RiderFactory.h"
#include "game/ui/DevelopmentBuild.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Devavuzavez::Core::LevelManager;
using Devavuzavez::Core::PreloaderManager;

std::unique_ptr<app::Runner> g_runner;
bool g_markedFirstFrame = false;
bool g_markedReady = false;
// The page's safe-area insets in CSS pixels (left, bottom, right, top).
glm::vec4 g_safeAreaPoints{0.0f};

// The ready-to-play screen is on the canvas: the level waits for its first touch and the
// start-up scene that loaded it is gone.
bool ReadyScreenShown(engine::World& world) {
    const LevelManager* manager = LevelManager::Instance();
    return manager && manager->LevelState() == LevelManager::LevelStateType::NotPlaying &&
           world.GetSceneByBuildIndex(PreloaderManager::START_UP_SCENE_BUILD_INDEX) == nullptr;
}

// Start-up milestones as performance marks, timed from the page's navigation like everything
// else the browser measures: the first drawn frame, and the ready-to-play screen drawn. The
// page keeps its loading screen up until the second.
void MarkMilestones(engine::World& world) {
    if (!g_markedFirstFrame) {
        g_markedFirstFrame = true;
        EM_ASM({ performance.mark("monoride-first-frame"); });
    }
    if (!g_markedReady && ReadyScreenShown(world)) {
        g_markedReady = true;
        EM_ASM({
            performance.mark("monoride-ready");
            if (Module["onGameReady"]) {
                Module["onGameReady"]();
            }
        });
    }
}

// The insets in the screen's pixels, which may differ from CSS pixels by the page's zoom.
void ApplySafeArea(engine::World& world) {
    engine::Screen& screen = engine::Screen::Of(world);
    const glm::ivec2 points = screen.WindowSize();
    const float scale =
        points.x > 0 ? static_cast<float>(screen.Size().x) / static_cast<float>(points.x) : 1.0f;
    screen.SetSafeAreaInsets(g_safeAreaPoints * scale);
}

// Tells the page the game has ended (its messages stay there) and ends the runtime.
[[noreturn]] void Finished(int exitCode) {
    std::cout.flush();
    std::fflush(nullptr);
    EM_ASM(
        {
            if (Module["onGameExit"]) {
                Module["onGameExit"]($0);
            }
        },
        exitCode);
    emscripten_force_exit(exitCode);
    __builtin_unreachable();
}

void Frame(void*) {
    engine::World& world = g_runner->GetApplication().GetWorld();
    ApplySafeArea(world);
    if (g_runner->Step()) {
        MarkMilestones(world);
        return;
    }
    emscripten_cancel_main_loop();
    const int exitCode = g_runner->Finish();
    // Closes the store and the analytics file; their last writes are on their way to storage.
    g_runner.reset();
    Finished(exitCode);
}

// A page served from the player's own machine (or a file) is a developer's: every flag is
// theirs to use. Anywhere else the address is a link anyone could have made.
bool PageIsLocal() {
    return EM_ASM_INT({
               const host = location.hostname;
               return location.protocol == "file:" || host == "localhost" || host == "127.0.0.1" ||
                      host == "[::1]";
           }) != 0;
}

}  // namespace

// What the page (and its tests) can ask the running game: its frames, the level and its state,
// the player's place on the track and the saved level, as one JSON object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* monoride_status() {
    static std::string text;
    nlohmann::json status;
    if (g_runner) {
        engine::Application& application = g_runner->GetApplication();
        engine::World& world = application.GetWorld();
        status["frames"] = application.FramesRun();
        status["hidden"] = application.Hidden();
        const engine::Screen& screen = engine::Screen::Of(world);
        status["screen"] = {screen.Size().x, screen.Size().y};
        status["dpi"] = screen.Dpi();
        const glm::vec4 insets = screen.SafeAreaInsets();
        status["safeArea"] = {insets.x, insets.y, insets.z, insets.w};
        // Where the HUD's panels are laid out, in screen pixels (left, bottom, right, top).
        if (auto* area = world.FindObjectOfType<engine::ui::SafeArea>()) {
            if (auto* rect = area->GetComponent<engine::ui::RectTransform>()) {
                glm::vec3 corners[4];
                rect->GetWorldCorners(corners);
                glm::vec2 low(corners[0]);
                glm::vec2 high(corners[0]);
                for (const glm::vec3& corner : corners) {
                    low = glm::min(low, glm::vec2(corner));
                    high = glm::max(high, glm::vec2(corner));
                }
                status["panels"] = {low.x, low.y, high.x, high.y};
            }
        }
        const LevelManager* manager = LevelManager::Instance();
        status["state"] = manager ? static_cast<int>(manager->LevelState()) : -1;
        status["level"] = manager ? manager->Level() : 0;
        status["ready"] = g_markedReady;
        status["savedLevel"] = engine::Prefs::GetInt("Level", 0);
        if (PlayerBehaviour* player = world.FindObjectOfType<PlayerBehaviour>()) {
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

// The page measures the safe area (CSS env(safe-area-inset-*)) on load, resize and rotation
// and hands it over in CSS pixels; the next frame lays the game out inside it.
extern "C" EMSCRIPTEN_KEEPALIVE void monoride_set_safe_area(float left, float bottom, float right,
                                                            float top) {
    g_safeAreaPoints = glm::vec4(left, bottom, right, top);
}

// The page's host says the game is off screen (an ad container's viewability): the game pauses
// as for a hidden page, and goes on when shown.
extern "C" EMSCRIPTEN_KEEPALIVE void monoride_set_off_screen(int offScreen) {
    if (g_runner) {
        g_runner->GetApplication().SetHidden(offScreen != 0);
    }
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!PageIsLocal()) {
        // A published page is no development build, whatever its compile flags: the hidden
        // debug console (level skips, fake wins) stays closed.
        Devavuzavez::Core::SetDevelopmentBuild(false);
        const std::string refused = app::RefusedFromAddress(args);
        if (!refused.empty()) {
            std::cerr << "monoride: " << refused << "\n";
            Finished(2);
        }
    }
    app::Options options;
    if (const std::optional<int> answered =
            app::AnswerWithoutGame(args, options, std::cout, std::cerr)) {
        Finished(*answered);
    }
    // The page's own loading screen covers the start-up scene: it need not stay up longer than
    // loading takes.
    PreloaderManager::holdForMinimumTime = false;
    int exitCode = 0;
    g_runner = app::Runner::Start(options, exitCode);
    if (!g_runner) {
        Finished(exitCode);
    }
    // 0 frames a second: the browser's own frame rate (requestAnimationFrame). Never returns.
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 1);
    return 0;
}
