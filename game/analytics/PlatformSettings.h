#pragma once
#include <string>

// Interstitial settings of one platform. The ad unit id comes from the scene; none is built in.
struct PlatformSettings {
    int interstitialFrequency = 0;
    std::string adUnitId;

    int InterstitialFrequency() const { return interstitialFrequency; }
    const std::string& AdUnitId() const { return adUnitId; }
};
