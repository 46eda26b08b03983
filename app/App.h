#pragma once
#include "app/CommandLine.h"

namespace app {

// Runs the game as the options say and returns the process exit code.
int Run(const Options& options);

}  // namespace app
