// Feeds whole level files to the game as the template of level 1: --check-assets judges the
// assets with that file in them, then, when it passes them, the game plays the level headless
// with the built-in player. What the checker passes, the game plays to its end (a win) or
// skips with a report; what it refuses, nothing crashes on.
#include "app/CheckAssets.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"

#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The level that level 1 plays first: the file the fuzzer's bytes replace.
constexpr const char* kFirstLevel = "levels/first_ride.json";
// The built-in player finishes a shipped level within about 25 s; the director gives up (a
// loss) at 180 s, and a level still running after 200 s has hung.
constexpr int kMostFrames = 60 * 200;

struct Sandbox {
    fs::path root;
    fs::path assets;
    fs::path data;
};

// A copy of the shipped assets (links out of the assets folder are refused, as they must be).
const Sandbox& Prepare() {
    static const Sandbox sandbox = [] {
        Sandbox made;
        std::string pattern = (fs::temp_directory_path() / "monoride-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        made.root = pattern;
        made.assets = made.root / "assets";
        made.data = made.root / "data";
        const fs::path source = MONORIDE_SOURCE_ASSETS;
        fs::copy(source, made.assets, fs::copy_options::recursive);
        return made;
    }();
    return sandbox;
}

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        RegisterGameTypes();
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)ready;
    const Sandbox& sandbox = Prepare();
    {
        std::ofstream level(sandbox.assets / kFirstLevel, std::ios::binary | std::ios::trunc);
        level.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::ostringstream checked;
    if (RunCheckAssets(sandbox.assets.string(), checked) != 0) {
        return 0;  // refused, with its reasons: the game would refuse it too
    }

    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 1;
    options.level = 1;
    options.seed = 1;
    options.assetsDir = sandbox.assets.string();
    options.dataDir = sandbox.data.string();
    engine::LogCapture log;
    std::string error;
    int exitCode = 0;
    auto session = app::GameSession::Create(options, error, exitCode);
    if (!session) {
        Fail("the checker passed assets the game does not start with", error);
    }
    std::string result;
    session->Director()->onLevelFinished = [&result](const nlohmann::json& line) {
        result = line.value("result", "");
    };
    engine::Application& application = session->GetApplication();
    for (int i = 0; i < kMostFrames && application.Running(); ++i) {
        application.Step();
    }
    const bool skipped = log.Contains("is skipped");
    if (application.Running()) {
        Fail("a level the checker passed never ended", checked.str());
    }
    if (result != "win" && !skipped) {
        Fail("a level the checker passed was neither won nor skipped with a report",
             "result: " + result);
    }
    return 0;
}
