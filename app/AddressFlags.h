#pragma once
#include <string>
#include <vector>

namespace app {

// The browser's page takes its command line from its address (index.html?args=...), and
// anyone can put an address in a link. From there only flags that can neither change saved
// progress nor keep the page busy for good are honoured: --headless, --autoplay,
// --levels up to kMaxLevelsFromAddress, --report - (the page's console), --seed,
// --frame-stats, --help and --version. The rest are for a page served from the player's own
// machine or a development build.
constexpr int kMaxLevelsFromAddress = 100;

// Empty when `args` may run from a link; otherwise the one-line reason, naming what is not
// honoured. A command line that does not parse is left to the parser's own message.
std::string RefusedFromAddress(const std::vector<std::string>& args);

}  // namespace app
