#include "bench/OffscreenWindow.h"
#include "engine/core/Core.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/spline/SplinePath.h"
#include "game/core/GameSettingsAssets.h"
#include "game/core/GameSettingsProvider.h"
#include "game/level/LevelManager.h"
#include "game/race/BotBehaviour.h"
#include "game/race/LevelBehaviour.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/RiderFactory.h"
#include "game/race/SampleRaceLevel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Devavuzavez::Core::LevelManager;

// A race under way on the sample level: the autopilot player and riders - 1 bots, all with
// their animated, IK-bent bodies, headless.
struct Race {
    std::unique_ptr<engine::World> world;

    Race(int riders, bool bodies) {
        world = std::make_unique<engine::World>();
        LevelManager& manager = world->CreateObject("LevelManager").AddComponent<LevelManager>();
        auto& provider =
            world->CreateObject("Settings").AddComponent<Devavuzavez::Core::GameSettingsProvider>();
        auto settings = std::make_shared<VadivurarUrarerSettings>();
        settings->JumpSettings = std::make_shared<JumpSettings>();
        settings->EffectsSettings = std::make_shared<EffectsSettings>();
        provider.settings = settings;
        world->Step();
        SampleRaceOptions options;
        options.bots = riders - 1;
        options.length = 900.0f;
        options.autopilot = true;
        options.withBodies = bodies;
        BuildSampleRaceLevel(*world, options);
        manager.StartLevel();
        world->StepFrames(60);  // up to speed, every pool warmed
    }
};

// One 1/60 s frame of the race. Every 900 frames (15 s, well before the finish) the race
// starts again on a fresh level, outside the timing.
void RunRace(benchmark::State& state, bool bodies) {
    engine::Log::SetConsoleEnabled(false);
    const int riders = static_cast<int>(state.range(0));
    auto race = std::make_unique<Race>(riders, bodies);
    int frames = 0;
    for (auto _ : state) {
        if (++frames == 900) {
            state.PauseTiming();
            race.reset();
            race = std::make_unique<Race>(riders, bodies);
            frames = 0;
            state.ResumeTiming();
        }
        race->world->Step();
    }
    state.SetItemsProcessed(state.iterations() * riders);
}
void BM_RaceFrame(benchmark::State& state) {
    RunRace(state, true);
}
BENCHMARK(BM_RaceFrame)->Arg(6)->Arg(24)->Unit(benchmark::kMicrosecond);

// Frame times at the 50th and 95th percentile, in milliseconds, as counters.
void FrameTimeCounters(benchmark::State& state, std::vector<double>& frames) {
    if (frames.empty()) {
        return;
    }
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double share) {
        return frames[std::min(frames.size() - 1, static_cast<size_t>(share * frames.size()))];
    };
    state.counters["p50_ms"] = at(0.5) * 1e3;
    state.counters["p95_ms"] = at(0.95) * 1e3;
}

// The race of BM_RaceFrame drawn for real into `window` at 1280x720 on the machine's GL (Mesa's
// software rasteriser here): the wall time of a whole frame, drawing finished, per iteration.
void DrawRace(benchmark::State& state, engine::Window& window) {
    const int riders = static_cast<int>(state.range(0));
    auto race = std::make_unique<Race>(riders, true);
    auto app = std::make_unique<engine::Application>(*race->world, &window);
    app->SetFixedFrameTime(1.0 / 60.0);
    for (int i = 0; i < 5; ++i) {  // shaders compile, buffers fill
        app->Step();
    }
    window.Device().Finish();
    std::vector<double> frames;
    frames.reserve(100000);
    int frameCount = 0;
    for (auto _ : state) {
        if (++frameCount == 900) {
            state.PauseTiming();
            app.reset();
            race.reset();
            race = std::make_unique<Race>(riders, true);
            app = std::make_unique<engine::Application>(*race->world, &window);
            app->SetFixedFrameTime(1.0 / 60.0);
            frameCount = 0;
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        app->Step();
        window.Device().Finish();
        if (frames.size() < frames.capacity()) {
            frames.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["draw_calls"] = window.Device().LastFrameDrawCalls();
    FrameTimeCounters(state, frames);
    engine::Log::SetConsoleEnabled(true);
}

void BM_RaceFrameDrawn(benchmark::State& state) {
    auto window = OffscreenWindowForBench(state);
    if (window) {
        DrawRace(state, *window);
    }
}
BENCHMARK(BM_RaceFrameDrawn)->Arg(6)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same race in a real window, drawn straight into it as the game draws (run it under a
// display, alone: `xvfb-run -a -s '-screen 0 1280x720x24' monoride_bench
// --benchmark_filter=BM_RaceFrameWindowed`); skipped where there is none.
void BM_RaceFrameWindowed(benchmark::State& state) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") || (driver && std::string(driver) == "offscreen")) {
        state.SkipWithError("no display for a window (run it alone under xvfb-run)");
        return;
    }
    engine::Log::SetConsoleEnabled(false);
    std::string error;
    auto window = engine::Window::Create({.width = 1280,
                                          .height = 720,
                                          .resizable = false,
                                          .highDpi = false,
                                          .vsync = false,
                                          .offscreen = false,
                                          .keepFrames = false},
                                         &error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        engine::Log::SetConsoleEnabled(true);
        return;
    }
    DrawRace(state, *window);
}
BENCHMARK(BM_RaceFrameWindowed)->Arg(6)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same race with bare riders (no animated bodies): what the ride itself costs.
void BM_RaceFrameBareRiders(benchmark::State& state) {
    RunRace(state, false);
}
BENCHMARK(BM_RaceFrameBareRiders)->Arg(6)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The riders of one level made at its start: the player and five bots on a short track, all
// with their bodies, then thrown away again outside the timing.
void BM_RiderSpawn(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    world.CreateObject("LevelManager").AddComponent<LevelManager>();
    auto& provider =
        world.CreateObject("Settings").AddComponent<Devavuzavez::Core::GameSettingsProvider>();
    auto settings = std::make_shared<VadivurarUrarerSettings>();
    settings->JumpSettings = std::make_shared<JumpSettings>();
    settings->EffectsSettings = std::make_shared<EffectsSettings>();
    provider.settings = settings;
    auto& path = world.CreateObject("Track").AddComponent<engine::SplinePath>();
    path.SetPoints({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}});
    auto& referee = world.CreateObject("Referee").AddComponent<LevelBehaviour>();
    world.Step();
    static const float kLanes[] = {-3.0f, 3.0f, -1.5f, 1.5f, 0.0f};
    for (auto _ : state) {
        engine::SceneObject& level = world.CreateObject("Level");
        RiderSetup setup;
        setup.path = path;
        setup.levelBehaviour = referee;
        setup.startDistance = 8.0f;
        PlayerBehaviour& player = *CreatePlayerRider(world, &level.GetTransform(), setup);
        for (int b = 0; b < 5; ++b) {
            setup.lane = kLanes[b];
            setup.palette = b;
            benchmark::DoNotOptimize(
                CreateBotRider(world, &level.GetTransform(), setup, &player.GetTransform()));
        }
        state.PauseTiming();
        world.DestroyAtOnce(level);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 6);
}
BENCHMARK(BM_RiderSpawn)->Unit(benchmark::kMicrosecond);
// The same at two fixed counts: a level's riders cost the same however many came before.
BENCHMARK(BM_RiderSpawn)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_RiderSpawn)->Unit(benchmark::kMicrosecond)->Iterations(10000);

}  // namespace
