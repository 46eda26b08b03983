#pragma once
#include "app/CommandLine.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// The start of both executables (the desktop's and the browser's): reads the command line
// and answers whatever needs no game (a bad flag, --help, --version, --print-level-sequence,
// --check-assets). Returns that answer's exit code, or nothing when the game is to run with
// `options`.
//   Options options;
//   if (std::optional<int> code = AnswerWithoutGame(args, options, std::cout, std::cerr)) ...
std::optional<int> AnswerWithoutGame(const std::vector<std::string>& args, Options& options,
                                     std::ostream& out, std::ostream& err);

}  // namespace app
