#pragma once
#include "app/CommandLine.h"

#include <ostream>

namespace app {

// Runs the game as the options say and returns the process exit code.
int Run(const Options& options);
// --check-assets: every asset file under the assets folder, each fault on a line of its own.
int CheckAssets(const Options& options, std::ostream& out);

}  // namespace app
