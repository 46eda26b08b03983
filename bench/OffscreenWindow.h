#pragma once
#include "engine/core/Log.h"
#include "engine/platform/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

// A 1280x720 offscreen window on the machine's GL for benchmarks that draw for real, with the
// log kept quiet; none (and the benchmark skipped with the reason) where no context can be made.
inline std::unique_ptr<engine::Window> OffscreenWindowForBench(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Log::SetConsoleEnabled(false);
    std::string error;
    auto window = engine::Window::Create({.width = 1280, .height = 720, .offscreen = true}, &error);
    if (!window) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
    }
    return window;
}
