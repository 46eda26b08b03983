/*
 * Times the game's coin burst without drawing it. A canvas with a coin container and a counter as
 * the coins' target is set up first, then the effects objects are wired to them and switched on.
 * Each iteration fires one burst and steps the world until a search finds no coin left, so the
 * next burst starts with none alive.
 */
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/ui/Ui.h"
#include "game/GameTypes.h"
#include "game/effects/EffectTemplate.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/RewardMachine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One burst of the game's coins on a laid-out canvas, spawned and run frame by frame until the last
// coin is gone; the figure is the average time of one frame of it.
void BM_RewardBurst(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    auto& ui = world.GetSystem<engine::ui::UISystem>();
    ui.SetScreenSize({1080, 1920});
    ui.SetRenderingEnabled(false);
    auto& canvas = world.CreateObject("Canvas").AddComponent<engine::ui::Canvas>();
    auto& container = world.CreateObject("Rewards", &canvas.GetTransform());
    auto& counter = world.CreateObject("Counter", &canvas.GetTransform());
    engine::ui::EnsureRectTransform(counter).SetPositionFromAnchor({400.0f, 850.0f});

    auto& managers = world.CreateObject("Effects");
    // Kept inactive until container, target and coin template are in place, so the components do
    // not start up half configured.
    managers.SetActive(false);
    auto& effects = managers.AddComponent<EffectsManager>();
    auto& machine = managers.AddComponent<Devavuzavez::Effects::RewardMachine>();
    machine.container = &engine::ui::EnsureRectTransform(container);
    machine.defaultTargetRect = &engine::ui::EnsureRectTransform(counter);
    // Registered before the template is loaded, since the coin's data names component types of the
    // game.
    RegisterGameTypes();
    engine::DataReport report;
    const char* const coin = "templates/effects/reward_coin.json";
    effects.rewardMachineOptions.defaultTemplate =
        Devavuzavez::Effects::EffectTemplate<Devavuzavez::Effects::RewardEntityComponents>(
            coin, engine::AssetDatabase::Main().LoadTemplate(coin, report));
    if (!report.Ok()) {
        state.SkipWithError(report.ToString().c_str());
        return;
    }
    managers.SetActive(true);
    // Two untimed frames let the components start and the canvas be laid out before the first
    // burst.
    world.StepFrames(2);

    const int count = static_cast<int>(state.range(0));
    int64_t frames = 0;
    for (auto _ : state) {
        effects.ShowRewardBurstScreenSpace(count);
        std::vector<Devavuzavez::Effects::RewardEntityComponents*> alive;
        do {
            world.Step();
            ++frames;
            alive.clear();
            // The search for living coins belongs to the benchmark and not to the effect, so the
            // clock stands still for it.
            state.PauseTiming();
            world.FindObjectsOfType<Devavuzavez::Effects::RewardEntityComponents>(alive);
            state.ResumeTiming();
        } while (!alive.empty());
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    // Inverting the rate turns frames per second into seconds per frame: 120 frames in 0.06 s give
    // 0.0005 s.
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RewardBurst)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
