/*
 * Ties the interstitial request to the level manager's OnLevelStart while the component is
 * enabled, and does nothing when there is no manager.
 */
#include "game/analytics/AdsManager.h"

#include "game/level/LevelManager.h"

using Devavuzavez::Core::LevelManager;

void AdsManager::OnEnable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelStart.Add(this, &AdsManager::RequestAndLoadInterstitialAd);
    }
}

void AdsManager::OnDisable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelStart.Remove(this, &AdsManager::RequestAndLoadInterstitialAd);
    }
}
