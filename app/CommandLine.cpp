/*
 * Turns the argument list into Options, and prints the help, from one table of flags.
 * ParseCommandLine splits each argument into a name and an optional value, finds the name in the
 * table and lets that entry's function check and store the value. Parsing stops at the first
 * error, whose text goes into the result. Rules about two flags together are checked after the
 * loop, when all of them are known.
 */
#include "app/CommandLine.h"

#include "app/LevelSequence.h"

#include <spdlog/fmt/fmt.h>

#include <charconv>
#include <functional>
#include <limits>

namespace app {

namespace {

// One row of the table that drives both parsing and help. The function stores the value in the
// options and returns an empty string, or returns the error text and leaves its option untouched.
struct Flag {
    const char* name;
    const char* value;  // null for flags without a value
    const char* help;
    std::function<std::string(Options&, const std::string&)> apply;
};

// Reads a whole decimal number within min and max, both included, and writes out only on success.
// The bounds are compared as long long, so the cast back to T loses nothing; T's own range must
// therefore fit in long long, as that of int, int64_t and uint32_t does.
template <class T>
bool ParseInteger(const std::string& text, T& out, T min, T max) {
    long long value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars stops at the first character that is not a digit, so "12x" leaves ptr short of
    // end and is refused. It takes a minus sign but neither a plus sign nor leading spaces, and a
    // number too big for long long sets ec.
    if (ec != std::errc() || ptr != end || text.empty() || value < static_cast<long long>(min) ||
        value > static_cast<long long>(max)) {
        return false;
    }
    out = static_cast<T>(value);
    return true;
}

// Both limits are allowed values. The error text and the help are written by hand, so the error
// text of --window-size has to change along with these numbers.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

// For example, --levels 0 gives: invalid value '0' for --levels: expected a whole number >= 1.
// Each entry passes its own name as text, which must match the name in its row.
std::string BadValue(const char* flag, const std::string& value, const char* expected) {
    return fmt::format("invalid value '{}' for --{}: expected {}", value, flag, expected);
}

// The single list of known flags. A flag added here is parsed and shown in the help at once, but a
// link may use it only after kHonoured and HonouredPart in AddressFlags.cpp name it too.
const std::vector<Flag>& Flags() {
    // Built on the first call and kept. ParseCommandLine compares addresses of entries to find
    // repeats, which works only because each call returns the same vector.
    static const std::vector<Flag> flags = {
        {"headless", nullptr, "run without a window (null renderer, fixed 1/60 s frames)",
         [](Options& o, const std::string&) {
             o.headless = true;
             // The return type of these functions is deduced, so success is spelled as a
             // std::string to match what BadValue returns; a bare {} would not compile.
             return std::string();
         }},
        {"autoplay", nullptr,
         "a built-in player rides and taps continue on the win screen (other scenes: holds a "
         "finger down)",
         [](Options& o, const std::string&) {
             o.autoplay = true;
             return std::string();
         }},
        {"levels", "N", "stop after N finished levels",
         [](Options& o, const std::string& v) {
             int n = 0;
             if (!ParseInteger<int>(v, n, 1, std::numeric_limits<int>::max())) {
                 return BadValue("levels", v, "a whole number >= 1");
             }
             o.levels = n;
             return std::string();
         }},
        {"report", "FILE", "write one JSON line per finished level ('-': standard output)",
         [](Options& o, const std::string& v) {
             if (v.empty()) {
                 return BadValue("report", v, "a file name or -");
             }
             o.report = v;
             return std::string();
         }},
        {"scene", "NAME", "run the scene of this name (e.g. examples/cube_bump)",
         [](Options& o, const std::string& v) {
             if (v.empty()) {
                 return BadValue("scene", v, "a scene name");
             }
             o.scene = v;
             return std::string();
         }},
        {"frames", "N", "stop after N frames",
         [](Options& o, const std::string& v) {
             int64_t n = 0;
             // Zero is accepted here, unlike for --levels: it makes a run that draws no frame.
             if (!ParseInteger<int64_t>(v, n, 0, std::numeric_limits<int64_t>::max())) {
                 return BadValue("frames", v, "a whole number >= 0");
             }
             o.frames = n;
             return std::string();
         }},
        {"seed", "S", "seed of the global random generator",
         [](Options& o, const std::string& v) {
             uint32_t s = 0;
             // 4294967296 still fits the long long that ParseInteger reads into, so it is refused
             // by the upper bound and does not wrap round to 0.
             if (!ParseInteger<uint32_t>(v, s, 0, std::numeric_limits<uint32_t>::max())) {
                 return BadValue("seed", v, "a whole number from 0 to 4294967295");
             }
             o.seed = s;
             return std::string();
         }},
        {"level", "N", "start at level N (saved as the current level)",
         [](Options& o, const std::string& v) {
             int n = 0;
             if (!ParseInteger<int>(v, n, 1, std::numeric_limits<int>::max())) {
                 return BadValue("level", v, "a whole number >= 1");
             }
             o.level = n;
             return std::string();
         }},
        {"data-dir", "DIR", "where saved data lives (default $XDG_DATA_HOME/monoride)",
         [](Options& o, const std::string& v) {
             if (v.empty()) {
                 return BadValue("data-dir", v, "a folder");
             }
             o.dataDir = v;
             return std::string();
         }},
        {"assets", "DIR", "where the game's assets live",
         [](Options& o, const std::string& v) {
             if (v.empty()) {
                 return BadValue("assets", v, "a folder");
             }
             o.assetsDir = v;
             return std::string();
         }},
        {"screenshot", "FILE", "write a PNG of the last frame",
         [](Options& o, const std::string& v) {
             if (v.empty()) {
                 return BadValue("screenshot", v, "a file name");
             }
             o.screenshot = v;
             return std::string();
         }},
        {"window-size", "WxH",
         "size of the window, or of a headless run's screen (default 540x960)",
         [](Options& o, const std::string& v) {
             // Splits at the first lower-case x: 540x960 gives 540 and 960. In 540x960x2 the
             // second part is "960x2", which ParseInteger refuses.
             const size_t x = v.find('x');
             int width = 0;
             int height = 0;
             // The missing x is tested first, because the substr calls below rely on a real
             // position.
             if (x == std::string::npos ||
                 !ParseInteger<int>(v.substr(0, x), width, kMinWindowSide, kMaxWindowSide) ||
                 !ParseInteger<int>(v.substr(x + 1), height, kMinWindowSide, kMaxWindowSide)) {
                 return BadValue("window-size", v, "WIDTHxHEIGHT, each from 64 to 16384");
             }
             o.windowSize = std::make_pair(width, height);
             return std::string();
         }},
        {"frame-stats", nullptr,
         "at exit, print start-up times and race frame times as JSON on standard error",
         [](Options& o, const std::string&) {
             o.frameStats = true;
             return std::string();
         }},
        {"exit-after", "EVENT",
         "quit once 'first-frame' or 'ready' (the ready-to-play screen) was presented",
         [](Options& o, const std::string& v) {
             if (v == "first-frame") {
                 o.exitAfter = ExitAfter::FirstFrame;
             } else if (v == "ready") {
                 o.exitAfter = ExitAfter::Ready;
             } else {
                 // Only the two exact words are accepted; anything else leaves exitAfter as it
                 // was.
                 return BadValue("exit-after", v, "first-frame or ready");
             }
             return std::string();
         }},
        {"check-assets", nullptr, "check every asset file and exit (1 when one is broken)",
         [](Options& o, const std::string&) {
             o.checkAssets = true;
             return std::string();
         }},
        {"print-level-sequence", "A-B",
         "print the level template of levels A to B (at most a million) and exit",
         [](Options& o, const std::string& v) {
             // Splits at the first dash, so 3-7 gives 3 and 7, while -3-7 leaves an empty first
             // part and is refused.
             const size_t dash = v.find('-');
             int first = 0;
             int last = 0;
             const int max = std::numeric_limits<int>::max();
             if (dash == std::string::npos ||
                 !ParseInteger<int>(v.substr(0, dash), first, 1, max) ||
                 !ParseInteger<int>(v.substr(dash + 1), last, 1, max) || last < first) {
                 return BadValue("print-level-sequence", v, "a range A-B with 1 <= A <= B");
             }
             // A range holds last - first + 1 levels, so 1-10 has a difference of 9 but ten
             // levels. Comparing with >= therefore lets through a range of exactly
             // kMaxSequenceLevels.
             if (static_cast<long long>(last) - first >= kMaxSequenceLevels) {
                 return fmt::format(
                     "invalid value '{}' for --print-level-sequence: expected a range of at "
                     "most {} levels",
                     v, kMaxSequenceLevels);
             }
             o.levelSequence = std::make_pair(first, last);
             return std::string();
         }},
        {"input-script", "FILE",
         "play the timed touches of FILE in place of a person (format below)",
         [](Options& o, const std::string& v) {
             if (v.empty()) {
                 return BadValue("input-script", v, "a file name");
             }
             o.inputScript = v;
             return std::string();
         }},
        {"debug-console", nullptr,
         "let a four-second hold in the top-left corner open the debug console (always on in "
         "development builds)",
         [](Options& o, const std::string&) {
             o.debugConsole = true;
             return std::string();
         }},
        {"help", nullptr, "show this help and exit",
         [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
        {"version", nullptr, "show the version and exit",
         [](Options& o, const std::string&) {
             o.version = true;
             return std::string();
         }},
    };
    return flags;
}

}  // namespace

// Reads the arguments from left to right. On an error the options may already hold the values of
// earlier flags, so a caller has to check ok() before using them.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    // A flag given twice is a mistake either way: which of the two was meant is a guess.
    std::vector<const Flag*> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Refuses words without two dashes, short forms such as -h, and a bare "--", which would
        // leave an empty name.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            result.error = fmt::format("unexpected argument '{}'", arg);
            return result;
        }
        std::string name = arg.substr(2);
        // An optional, because "--report=" carries an empty value, which the flag itself refuses,
        // while "--report" carries none and takes the next argument.
        std::optional<std::string> inlineValue;
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            // Only the first '=' separates, so --report=a=b.txt names the file a=b.txt.
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Flag* flag = nullptr;
        for (const Flag& candidate : Flags()) {
            // The whole name must match; no shortened forms are accepted, which keeps --level and
            // --levels apart.
            if (name == candidate.name) {
                flag = &candidate;
                break;
            }
        }
        if (!flag) {
            result.error = fmt::format("unknown flag '--{}'", name);
            return result;
        }
        // Compares table entries, so --seed=1 and --seed 2 count as the same flag given twice.
        for (const Flag* earlier : given) {
            if (earlier == flag) {
                result.error = fmt::format("--{} is given more than once", name);
                return result;
            }
        }
        given.push_back(flag);
        std::string value;
        if (flag->value) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like, which is what lets "--report -"
                // work. Moving i on keeps the loop from reading the value again as a flag.
                value = args[++i];
            } else {
                result.error = fmt::format("--{} needs a value ({})", name, flag->value);
                return result;
            }
        } else if (inlineValue) {
            // Refused instead of ignored: --headless=false would otherwise switch headless on.
            result.error = fmt::format("--{} takes no value", name);
            return result;
        }
        result.error = flag->apply(result.options, value);
        if (!result.ok()) {
            return result;
        }
    }
    // Checked after the loop so that the order of the two flags does not matter.
    if (result.options.autoplay && !result.options.inputScript.empty()) {
        result.error = "--input-script plays in place of --autoplay: give one of them";
    }
    return result;
}

std::string HelpText() {
    std::string text =
        "Usage: monoride [FLAGS]\n"
        "Monoride: hold to ride, drag to steer, race the bots to the finish.\n\n";
    for (const Flag& flag : Flags()) {
        // Starting from a std::string is needed because two C strings cannot be joined with +.
        std::string left = std::string("--") + flag.name;
        if (flag.value) {
            left += std::string(" ") + flag.value;
        }
        // Pads the left column to 24 characters without cutting longer text.
        // "--print-level-sequence A-B" has 26, so its description starts two columns further
        // right.
        text += fmt::format("  {:<24}  {}\n", left, flag.help);
    }
    // These closing paragraphs are written by hand and must follow the code: status 3, for one, is
    // kExitNotSaved in App.h.
    text +=
        "\nAn input script has one touch a line: TIME ACTION FINGER X Y, e.g. \"0.5 down 0 0.5 "
        "0.8\".\nTIME: seconds from the start (never going back); ACTION: down, move or up; "
        "FINGER: a number\n>= 0; X, Y: 0..1 of the screen from the top-left. A move glides "
        "there from the finger's\nprevious line. '#' starts a comment. At most 10 fingers are down "
        "at once.\n"
        "\nExit status: 0 when the run played and saved its progress; 1 when the game cannot "
        "start\n"
        "(another game runs on the same data folder, a broken asset, no window) or a report or\n"
        "screenshot cannot be written; 2 for a bad flag, value or input script; 3 when the run\n"
        "played but the player's progress could not be saved (the data folder cannot be written,\n"
        "the disk is full, there is no data folder).\n";
    return text;
}

}  // namespace app
