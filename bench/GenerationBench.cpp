#include "engine/core/Random.h"
#include "game/generation/PieceRotation.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace core = Devavuzavez::Core;

namespace {

// The template of level N from a fresh rotation over 12 levels with one special level: every
// level from 1 to N is filled in on the way.
void BM_LevelSelect(benchmark::State& state) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("level_" + std::to_string(i + 1));
    }
    std::vector<const std::string*> levels;
    for (const std::string& name : names) {
        levels.push_back(&name);
    }
    const std::string special = "special";
    const std::vector<core::SpecialPiece<const std::string*>> specials = {{&special, 5, 5}};
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        core::RotationMemory<const std::string*> memory;
        engine::Random::State random = core::SeededState(501);
        benchmark::DoNotOptimize(
            core::SelectLevelInRotation(level, levels, specials, false, memory, random));
    }
}
BENCHMARK(BM_LevelSelect)->Arg(1000);

}  // namespace
