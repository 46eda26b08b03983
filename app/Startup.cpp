/*
 * Settles what a command line asks for before any game exists: the first request that needs no
 * game, tested in the order help, version, level sequence, asset check, gives the exit code, and
 * an empty result lets the game start.
 */
#include "app/Startup.h"

#include "app/App.h"
#include "app/FrameStats.h"
#include "app/LevelSequence.h"
#include "game/GameTypes.h"

namespace app {

std::optional<int> AnswerWithoutGame(const std::vector<std::string>& args, Options& options,
                                     std::ostream& out, std::ostream& err) {
    // Start-up times count from here.
    MillisecondsSinceStart();
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.ok()) {
        err << "monoride: " << parsed.error << " (see --help)\n";
        return 2;
    }
    // Copied only after a clean parse, so a bad flag leaves the caller's options as they were.
    options = parsed.options;
    if (options.help) {
        out << HelpText();
        return 0;
    }
    if (options.version) {
        out << "monoride " << MONORIDE_VERSION << "\n";
        return 0;
    }
    if (options.levelSequence) {
        RegisterGameTypes();
        return PrintLevelSequence(options.levelSequence->first, options.levelSequence->second,
                                  options.assetsDir, out);
    }
    if (options.checkAssets) {
        return CheckAssets(options, out);
    }
    return std::nullopt;
}

}  // namespace app
