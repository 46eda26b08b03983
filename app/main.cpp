#include "app/App.h"
#include "app/Startup.h"
#include "engine/core/ProcessEnd.h"
#include "engine/core/Sanitizer.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    app::Options options;
    if (const std::optional<int> answered = app::AnswerWithoutGame(
            std::vector<std::string>(argv + 1, argv + argc), options, std::cout, std::cerr)) {
        return *answered;
    }
#if !defined(MONORIDE_ADDRESS_SANITIZER)
    // The process ends right after the game (below): SDL's sound and video need not wind down.
    engine::LeaveSystemTeardownToProcessEnd();
#endif
    const int exitCode = app::Run(options);
#if defined(MONORIDE_ADDRESS_SANITIZER)
    return exitCode;  // the leak check runs at exit
#else
    // Everything the game keeps is written and closed when Run returns; what is left are the
    // graphics driver's and the libraries' own teardowns, which take a good part of a
    // start-and-quit and keep nothing. Only the standard streams still need flushing.
    std::cout.flush();
    std::fflush(nullptr);
    _exit(exitCode);
#endif
}
