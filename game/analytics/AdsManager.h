#pragma once
#include "game/analytics/PlatformSettings.h"
#include "game/core/SceneSingleton.h"

#include <string>

// The hook for interstitial ads. It answers each level start with a load request, but the game
// shows no ads: requesting, showing and destroying do nothing. The settings (ad unit ids and
// frequencies) are scene data.
class AdsManager : public Devavuzavez::Core::SceneSingleton<AdsManager> {
public:
    void RequestAndLoadInterstitialAd() {}
    void ShowInterstitialAd() {}
    void DestroyInterstitialAd() {}

    const std::string& GetAdUnitID() const { return androidSettings.AdUnitId(); }
    int GetInterstitialFrequency() const { return androidSettings.InterstitialFrequency(); }

    int editorInterstitialFrequncy = 0;
    PlatformSettings androidSettings;
    PlatformSettings iOSSettings;

    static void Describe(engine::TypeBuilder<AdsManager>& type) {
        type.Field("editorInterstitialFrequncy", &AdsManager::editorInterstitialFrequncy)
            .Range(0, 1000);
        type.Field("androidSettings", &AdsManager::androidSettings);
        type.Field("iOSSettings", &AdsManager::iOSSettings);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
