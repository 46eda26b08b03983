#include "app/App.h"
#include "app/CheckAssets.h"
#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/LevelSequence.h"
#include "engine/core/Sanitizer.h"
#include "game/GameTypes.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Start-up times count from here.
    app::MillisecondsSinceStart();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "monoride: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("monoride %s\n", MONORIDE_VERSION);
        return 0;
    }
    if (parsed.options.levelSequence) {
        RegisterGameTypes();
        return app::PrintLevelSequence(parsed.options.levelSequence->first,
                                       parsed.options.levelSequence->second,
                                       parsed.options.assetsDir, std::cout);
    }
    if (parsed.options.checkAssets) {
        return app::CheckAssets(parsed.options, std::cout);
    }
    const int exitCode = app::Run(parsed.options);
#if defined(MONORIDE_ADDRESS_SANITIZER)
    return exitCode;  // the leak check runs at exit
#else
    // Everything the game keeps is written and closed when Run returns; what is left are the
    // graphics driver's and the libraries' own teardowns, which take a good part of a
    // start-and-quit and keep nothing. Only the standard streams still need flushing.
    std::fflush(nullptr);
    _exit(exitCode);
#endif
}
