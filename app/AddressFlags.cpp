/*
 * Decides whether a command line taken from a page address may run. It parses the arguments first,
 * then checks the flag names, then the parsed options, and last the tighter limits on --report and
 * --levels. The first check that fails gives the reason.
 */
#include "app/AddressFlags.h"

#include "app/CommandLine.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace app {

namespace {

constexpr std::array<std::string_view, 8> kHonoured = {
    "headless", "autoplay", "levels", "report", "seed", "frame-stats", "help", "version"};

// The options a link may set, and nothing else.
Options HonouredPart(const Options& options) {
    // Starts from defaults, so a field that is not copied here differs from the parsed options as
    // soon as a flag changes it.
    Options kept;
    kept.headless = options.headless;
    kept.autoplay = options.autoplay;
    kept.levels = options.levels;
    kept.report = options.report;
    kept.seed = options.seed;
    kept.frameStats = options.frameStats;
    kept.help = options.help;
    kept.version = options.version;
    return kept;
}

}  // namespace

std::string RefusedFromAddress(const std::vector<std::string>& args) {
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.ok()) {
        return {};
    }
    std::string refused;
    for (const std::string& arg : args) {
        if (arg.rfind("--", 0) != 0) {
            continue;
        }
        // Without '=' the length is huge and substr stops at the end of the text, so --seed=5 and
        // --seed both give seed.
        const std::string name = arg.substr(2, arg.find('=') - 2);
        if (std::find(kHonoured.begin(), kHonoured.end(), name) == kHonoured.end()) {
            refused += (refused.empty() ? "--" : ", --") + name;
        }
    }
    const Options& options = parsed.options;
    // The comparison also catches an option that was changed without a refused name turning up in
    // the loop.
    if (!refused.empty() || !(HonouredPart(options) == options)) {
        return fmt::format(
            "{} cannot be set from a link: open the page from this machine "
            "(localhost) or a development build for that",
            refused.empty() ? "this command line" : refused);
    }
    if (!options.report.empty() && options.report != "-") {
        return "--report from a link writes to the page only: use --report -";
    }
    if (options.levels && *options.levels > kMaxLevelsFromAddress) {
        return fmt::format("--levels from a link goes up to {}", kMaxLevelsFromAddress);
    }
    return {};
}

}  // namespace app
