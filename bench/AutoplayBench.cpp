#include "app/GameSession.h"
#include "engine/core/Core.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

// A data folder of its own, removed afterwards, so that the saved level starts at 1 each run.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "monoride-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The game as `monoride --headless --autoplay --seed 3 --level 1` runs it: the start-up scene
// loads the game scene, the built-in player rides, continue is tapped on the win screen.
// Each iteration plays the next whole level (ready screen, race, win screen), stepped with
// fixed 1/60 s frames, so the iterations ride levels 1, 2, 3, ... and their templates in order.
void BM_AutoplayLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const ScratchFolder data;
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 3;
    options.level = 1;
    options.dataDir = data.Path().string();
    std::string error;
    int exitCode = 0;
    std::unique_ptr<app::GameSession> session = app::GameSession::Create(options, error, exitCode);
    if (!session || !session->Director()) {
        state.SkipWithError(("the game does not start: " + error).c_str());
        return;
    }
    engine::Application& application = session->GetApplication();
    const app::AutoplayDirector& director = *session->Director();
    int64_t frames = 0;
    int levels = 0;
    for (auto _ : state) {
        const int64_t before = application.FramesRun();
        while (director.LevelsFinished() == levels && application.Step()) {
        }
        if (director.LevelsFinished() == levels) {
            state.SkipWithError("the game quit before the level was finished");
            break;
        }
        ++levels;
        frames += application.FramesRun() - before;
    }
    const double simulatedSeconds =
        static_cast<double>(frames) * session->GetWorld().GetTime().FixedFrameTime();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // Simulated seconds per real second: 400 means a level plays 400 times faster than live.
    state.counters["x_realtime"] =
        benchmark::Counter(simulatedSeconds, benchmark::Counter::kIsRate);
    state.counters["frames_per_level"] =
        levels > 0 ? static_cast<double>(frames) / static_cast<double>(levels) : 0.0;
}
BENCHMARK(BM_AutoplayLevel)->Unit(benchmark::kMillisecond);

}  // namespace
