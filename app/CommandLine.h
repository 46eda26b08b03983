#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// A moment of start-up after which the game quits by itself (start-up timing).
enum class ExitAfter { Never, FirstFrame, Ready };

// Everything the command line can ask for. Unset values keep the game's defaults.
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool checkAssets = false;
    bool autoplay = false;
    std::optional<int> levels;  // stop after N finished levels
    std::string report;         // one JSON line per finished level; "-" for standard output
    std::string scene;          // a scene by name instead of the game
    std::optional<int64_t> frames;
    std::optional<uint32_t> seed;
    std::optional<int> level;
    std::optional<std::pair<int, int>> levelSequence;  // --print-level-sequence A-B
    std::string dataDir;
    std::string assetsDir;
    std::string screenshot;
    std::optional<std::pair<int, int>> windowSize;  // points, width x height
    bool frameStats = false;                        // print start-up and race frame times at exit
    ExitAfter exitAfter = ExitAfter::Never;
    bool debugConsole = false;  // the hidden debug console outside development builds
    std::string inputScript;    // timed touches played in place of a person

    bool operator==(const Options&) const = default;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
    bool ok() const { return error.empty(); }
};

// Long GNU-style flags: "--frames 10" or "--frames=10".
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
