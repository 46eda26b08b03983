/*
 * Forwards haptic requests to the engine's device, which is initialized on enabling and released
 * on disabling, and spaces them out by moving a game-time checkpoint only when a request gets
 * through.
 */
#include "game/effects/HapticManager.h"

#include "engine/core/Time.h"

void HapticManager::Awake() {
    SceneSingleton<HapticManager>::Awake();
    engine::Haptics::Instance().Initialize();
}

void HapticManager::OnEnable() {
    // Released when disabled, so a manager enabled again would otherwise stay silent.
    engine::Haptics::Instance().Initialize();
}

void HapticManager::OnDisable() {
    engine::Haptics::Instance().Release();
}

// An exact match counts as passed: with a checkpoint of 2.0 and a minimum of 0.5, 2.5 plays and
// 2.4 does not.
bool HapticManager::IntervalPassed() const {
    return engine::Time::GameTime() - hapticFeedbackCooldownTimeCheckpoint >=
           static_cast<double>(minTimeBetweenHaptic);
}

void HapticManager::MarkPlayed() {
    hapticFeedbackCooldownTimeCheckpoint = engine::Time::GameTime();
}

void HapticManager::Vibrate(HapticTypes pattern) {
    if (m_muted || !IntervalPassed()) {
        return;
    }
    engine::Haptics::Instance().Play(pattern);
    MarkPlayed();
}

void HapticManager::TriggerVibrate() {
    if (!IntervalPassed()) {
        return;
    }
    engine::Haptics::Instance().Vibrate();
    MarkPlayed();
}

void HapticManager::TriggerDefault() {
    engine::Haptics::Instance().VibrateDevice();
}
