#pragma once

namespace Devavuzavez::Core {

// Whether this is a development build (debug tools on). Debug builds say yes; tests and tools
// may switch it.
bool IsDevelopmentBuild();
void SetDevelopmentBuild(bool development);

// Whether the hidden debug console (level skips, fake wins) may be opened: always in a
// development build, elsewhere only when the command line asks for it.
bool IsDebugConsoleAllowed();
void SetDebugConsoleAllowed(bool allowed);

}  // namespace Devavuzavez::Core
