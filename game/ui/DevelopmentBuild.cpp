/*
 * Keeps two process-wide switches, the first of which starts according to NDEBUG.
 */
#include "game/ui/DevelopmentBuild.h"

namespace Devavuzavez::Core {

namespace {
#ifdef NDEBUG
bool g_development = false;
#else
bool g_development = true;
#endif
bool g_consoleAllowed = false;
}  // namespace

bool IsDevelopmentBuild() {
    return g_development;
}

void SetDevelopmentBuild(bool development) {
    g_development = development;
}

bool IsDebugConsoleAllowed() {
    // Either switch is enough, so SetDebugConsoleAllowed(false) does not lock the console in a
    // development build.
    return g_development || g_consoleAllowed;
}

void SetDebugConsoleAllowed(bool allowed) {
    g_consoleAllowed = allowed;
}

}  // namespace Devavuzavez::Core
