/*
 * Registers PlatformSettings as a record before the two components, since AdsManager has fields of
 * that type; repeated calls return at once.
 */
#include "game/analytics/AnalyticsTypes.h"

#include "engine/data/Data.h"
#include "game/analytics/AdsManager.h"
#include "game/analytics/AnalyticsAdapter.h"

void RegisterAnalyticsTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    engine::RegisterRecord<PlatformSettings>("PlatformSettings");
    engine::RegisterComponent<AnalyticsAdapter>("AnalyticsAdapter");
    engine::RegisterComponent<AdsManager>("AdsManager");
}
