#pragma once
#include "engine/data/TypeBuilder.h"

#include <string>

// Interstitial settings of one platform. The ad unit id comes from the scene; none is built in.
struct PlatformSettings {
    int interstitialFrequency = 0;
    std::string adUnitId;

    int InterstitialFrequency() const { return interstitialFrequency; }
    const std::string& AdUnitId() const { return adUnitId; }

    static void Describe(engine::TypeBuilder<PlatformSettings>& type) {
        type.Field("interstitialFrequency", &PlatformSettings::interstitialFrequency)
            .Range(0, 1000);
        type.Field("adUnitId", &PlatformSettings::adUnitId);
    }
};
