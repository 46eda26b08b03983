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

#include <cstdlib>
#include <memory>
#include <string>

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

// The race of BM_RaceFrame drawn for real, offscreen at 1280x720 on the machine's GL (Mesa's
// software rasteriser here): the wall time of a whole frame, drawing finished, per iteration.
void BM_RaceFrameDrawn(benchmark::State& state) {
    auto window = OffscreenWindowForBench(state);
    if (!window) {
        return;
    }
    const int riders = static_cast<int>(state.range(0));
    auto race = std::make_unique<Race>(riders, true);
    auto app = std::make_unique<engine::Application>(*race->world, window.get());
    app->SetFixedFrameTime(1.0 / 60.0);
    for (int i = 0; i < 5; ++i) {  // shaders compile, buffers fill
        app->Step();
    }
    window->Device().Finish();
    int frames = 0;
    for (auto _ : state) {
        if (++frames == 900) {
            state.PauseTiming();
            app.reset();
            race.reset();
            race = std::make_unique<Race>(riders, true);
            app = std::make_unique<engine::Application>(*race->world, window.get());
            app->SetFixedFrameTime(1.0 / 60.0);
            frames = 0;
            state.ResumeTiming();
        }
        app->Step();
        window->Device().Finish();
    }
    state.counters["draw_calls"] = window->Device().LastFrameDrawCalls();
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_RaceFrameDrawn)->Arg(6)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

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
