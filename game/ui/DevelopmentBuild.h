#pragma once

namespace Devavuzavez::Core {

// Whether this is a development build (debug tools on). Debug builds say yes; tests and tools
// may switch it.
bool IsDevelopmentBuild();
void SetDevelopmentBuild(bool development);

}  // namespace Devavuzavez::Core
