/*
 * Keeps one process-wide flag that starts false and, once set, stays set.
 */
#include "engine/core/ProcessEnd.h"

namespace engine {

namespace {
bool g_leftToProcessEnd = false;
}  // namespace

void LeaveSystemTeardownToProcessEnd() {
    g_leftToProcessEnd = true;
}

bool SystemTeardownLeftToProcessEnd() {
    return g_leftToProcessEnd;
}

}  // namespace engine
