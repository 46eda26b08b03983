#include "engine/core/Core.h"
#include "engine/data/AssetDatabase.h"
#include "game/GameTypes.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/GenerationTypes.h"
#include "game/generation/LevelGenerator.h"
#include "game/generation/LevelProvider.h"

#include <benchmark/benchmark.h>
#include <spdlog/fmt/fmt.h>

#include <filesystem>
#include <string>
#include <vector>

namespace core = Devavuzavez::Core;

namespace {

// Twelve distinct one-object level templates.
std::vector<core::SceneTemplate> TwelveLevels(engine::AssetDatabase& assets) {
    std::vector<core::SceneTemplate> levels;
    for (int i = 1; i <= 12; ++i) {
        const std::string path = fmt::format("levels/level_{:02}.json", i);
        engine::DataReport report;
        engine::LoadedFile file = assets.LoadText(
            path, fmt::format(R"({{"type": "Template", "root": {{"name": "Level {}"}}}})", i),
            report);
        levels.emplace_back(path, file.objects);
    }
    return levels;
}

// The template of level N from a fresh level provider with 12 levels and a special level:
// every level from 1 to N is chosen on the way.
void BM_LevelSelect(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::AssetDatabase assets(std::filesystem::temp_directory_path());
    const std::vector<core::SceneTemplate> levels = TwelveLevels(assets);
    engine::World world;
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneObject& object = world.CreateObject("Levels");
        auto& provider = object.AddComponent<core::LevelProvider>();
        provider.Levels() = levels;
        provider.SpecialLevels() = {{levels[4], 5, 5}};
        state.ResumeTiming();
        provider.Initialize();
        benchmark::DoNotOptimize(provider.Provide(level));
        state.PauseTiming();
        world.Destroy(object);
        world.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelSelect)->Arg(1000);

// Instantiate one level template, tag it and place it after the previous level.
void BM_GenerateLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    // A real level holds riders, track pieces and renderers: every type the game describes.
    RegisterGameTypes();
    // The game's first level template when there is one, else the test fixture.
    engine::AssetDatabase& game = engine::AssetDatabase::Main();
    engine::AssetDatabase fixtures("tests/game/generation/fixtures");
    const std::vector<std::string> real = game.ListFiles("levels");
    engine::AssetDatabase& assets = real.empty() ? fixtures : game;
    engine::DataReport report;
    const core::SceneTemplate level = assets.Load<engine::ObjectTemplate>(
        real.empty() ? std::string("levels/meadow_start.json") : real.front(), report);
    if (!level) {
        state.SkipWithError(("no level template: " + report.ToString()).c_str());
        return;
    }
    state.SetLabel(level.Path());
    engine::World world;
    engine::SceneObject& object = world.CreateObject("Level Generation");
    auto& collector = object.AddComponent<core::DefaultCollector>();
    auto& generator = object.AddComponent<core::LevelGenerator>();
    generator.SetCollector(&collector);
    generator.Initialize();
    generator.Generate(level, 1);
    int number = 1;
    for (auto _ : state) {
        ++number;
        benchmark::DoNotOptimize(generator.Generate(level, number));
        state.PauseTiming();
        generator.Clear(number - 1);
        world.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenerateLevel);

}  // namespace
