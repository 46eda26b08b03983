#include "game/ui/DevelopmentBuild.h"

namespace Devavuzavez::Core {

namespace {
#ifdef NDEBUG
bool g_development = false;
#else
bool g_development = true;
#endif
}  // namespace

bool IsDevelopmentBuild() {
    return g_development;
}

void SetDevelopmentBuild(bool development) {
    g_development = development;
}

}  // namespace Devavuzavez::Core
