// Feeds whole level files to the game as the template of level 1. What the checker passes,
// the game plays; what it refuses, nothing crashes on.
//
// Two modes:
// - fast (the default, what `make fuzz` and CI run): the file is judged by the loader that
//   --check-assets runs for it, in a database that keeps every other file loaded; a level it
//   passes is played headless with the built-in player, without drawing, for at most
//   kFastFrames frames and kFastSeconds of real time, in a game whose other assets stay
//   loaded from one input to the next. The sanitizers and libFuzzer's -timeout judge the play.
// - whole (MONORIDE_FUZZ_WHOLE=1): a file the one-file check passes goes through
//   --check-assets itself over the assets with that file (which must pass it too), then the
//   level is played to its end, which must be a win or a skip with a report.
#include "app/CheckAssets.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "game/GameTypes.h"

#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The level that level 1 plays first: the file the fuzzer's bytes replace.
constexpr const char* kFirstLevel = "levels/first_ride.json";
// The scene that holds the level list: read again with each level, so that it refers to the
// new file rather than to the level made of the last input.
constexpr const char* kGameScene = "scenes/game.json";
// Whole mode: the built-in player finishes a shipped level within about 25 s; the director
// gives up (a loss) at 180 s, and a level still running after 200 s has hung.
constexpr int kMostFrames = 60 * 200;
// Fast mode: the ready screen, the start and the first seconds of the race.
constexpr int kFastFrames = 240;
constexpr double kFastSeconds = 1.0;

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

// How many inputs the checker passed and how far they were played, told at exit.
struct Tally {
    long inputs = 0;
    long played = 0;
    long frames = 0;
    ~Tally() {
        std::fprintf(stderr,
                     "level files: %ld inputs, %ld passed the checker and were played, %ld "
                     "frames\n",
                     inputs, played, frames);
    }
};
Tally g_tally;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

bool WholeMode() {
    const char* whole = std::getenv("MONORIDE_FUZZ_WHOLE");
    return whole && std::strcmp(whole, "0") != 0 && *whole != '\0';
}

void WriteLevel(const Sandbox& sandbox, const uint8_t* data, size_t size) {
    std::ofstream level(sandbox.assets / kFirstLevel, std::ios::binary | std::ios::trunc);
    level.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

app::Options PlayOptions(const Sandbox& sandbox, bool whole) {
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 1;
    options.level = 1;
    options.seed = 1;
    options.dataDir = sandbox.data.string();
    if (whole) {
        options.assetsDir = sandbox.assets.string();
    } else {
        options.scene = "Game";  // straight into the race, past the loading screen
    }
    return options;
}

// The checker's judgement of this one file: the other files are the shipped ones, which it
// passes (checked once, here).
bool PassesCheck(const Sandbox& sandbox, const uint8_t* data, size_t size) {
    static engine::AssetDatabase checker(sandbox.assets);
    static const bool othersSound = [&] {
        std::ostringstream checked;
        if (RunCheckAssets(sandbox.assets.string(), checked) != 0) {
            Fail("the shipped assets do not pass the checker", checked.str());
        }
        return true;
    }();
    (void)othersSound;
    engine::DataReport report;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    return static_cast<bool>(checker.LoadText(kFirstLevel, text, report));
}

int WholeRun(const Sandbox& sandbox, const uint8_t* data, size_t size) {
    if (!PassesCheck(sandbox, data, size)) {
        return 0;  // refused, with its reasons: the game would refuse it too
    }
    WriteLevel(sandbox, data, size);
    std::ostringstream checked;
    if (RunCheckAssets(sandbox.assets.string(), checked) != 0) {
        Fail("the one-file check passed what --check-assets refuses", checked.str());
    }
    const app::Options options = PlayOptions(sandbox, true);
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
    ++g_tally.played;
    for (int i = 0; i < kMostFrames && application.Running(); ++i) {
        application.Step();
        ++g_tally.frames;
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

int FastRun(const Sandbox& sandbox, const uint8_t* data, size_t size) {
    static const bool rooted = [&] {
        engine::AssetDatabase::SetMainRoot(sandbox.assets);
        return true;
    }();
    (void)rooted;
    if (!PassesCheck(sandbox, data, size)) {
        return 0;
    }

    WriteLevel(sandbox, data, size);
    engine::AssetDatabase& main = engine::AssetDatabase::Main();
    main.Forget(kFirstLevel);
    main.Forget(kGameScene);
    const app::Options options = PlayOptions(sandbox, false);
    engine::LogCapture log;
    std::string error;
    int exitCode = 0;
    auto session = app::GameSession::Create(options, error, exitCode);
    if (!session) {
        Fail("the checker passed a level the game does not start with", error);
    }
    engine::Application& application = session->GetApplication();
    ++g_tally.played;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFastFrames && application.Running(); ++i) {
        application.Step();
        ++g_tally.frames;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            kFastSeconds) {
            break;
        }
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        RegisterGameTypes();
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)ready;
    static const bool whole = WholeMode();
    ++g_tally.inputs;
    const Sandbox& sandbox = Prepare();
    return whole ? WholeRun(sandbox, data, size) : FastRun(sandbox, data, size);
}
