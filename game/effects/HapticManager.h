#pragma once
#include "engine/data/TypeBuilder.h"
#include "engine/platform/Haptics.h"
#include "game/core/SceneSingleton.h"

#include <limits>

// Plays haptic feedback through the device. Pattern requests are dropped while muted or when
// the last haptic played less than minTimeBetweenHaptic seconds of game time ago (game time
// stands still at time scale 0, so a paused game plays at most one). Muting lasts for the run.
class HapticManager : public Devavuzavez::Core::SceneSingleton<HapticManager> {
public:
    using HapticTypes = engine::HapticPattern;

    bool Muted() const { return m_muted; }
    void SetMuted(bool muted) { m_muted = muted; }

    void Vibrate(HapticTypes pattern);

    void TriggerSelection() { Vibrate(HapticTypes::Selection); }
    void TriggerSuccess() { Vibrate(HapticTypes::Success); }
    void TriggerWarning() { Vibrate(HapticTypes::Warning); }
    void TriggerFailure() { Vibrate(HapticTypes::Failure); }
    void TriggerLightImpact() { Vibrate(HapticTypes::LightImpact); }
    void TriggerMediumImpact() { Vibrate(HapticTypes::MediumImpact); }
    void TriggerHeavyImpact() { Vibrate(HapticTypes::HeavyImpact); }
    // The device's plain vibration through the haptics device: ignores mute, keeps the interval.
    void TriggerVibrate();
    // The device's plain vibration, straight away: ignores mute and the interval.
    void TriggerDefault();
    void Cancel() {}

    void Mute() { m_muted = true; }
    void UnMute() { m_muted = false; }
    void ToggleMute() { m_muted = !m_muted; }

    float minTimeBetweenHaptic = 0.1f;
    // Game time of the last played haptic, in the engine's double game time: a float checkpoint
    // would round an interval of exactly the minimum to either side of it.
    double hapticFeedbackCooldownTimeCheckpoint = std::numeric_limits<float>::lowest();

    static void Describe(engine::TypeBuilder<HapticManager>& type) {
        type.Field("minTimeBetweenHaptic", &HapticManager::minTimeBetweenHaptic)
            .Range(0.0f, 3600.0f);
        // The triggers have no callers in code: scene events call them, a tool can try them.
        type.Method("TriggerSelection", &HapticManager::TriggerSelection).Button();
        type.Method("TriggerSuccess", &HapticManager::TriggerSuccess).Button();
        type.Method("TriggerWarning", &HapticManager::TriggerWarning).Button();
        type.Method("TriggerFailure", &HapticManager::TriggerFailure).Button();
        type.Method("TriggerLightImpact", &HapticManager::TriggerLightImpact).Button();
        type.Method("TriggerMediumImpact", &HapticManager::TriggerMediumImpact).Button();
        type.Method("TriggerHeavyImpact", &HapticManager::TriggerHeavyImpact).Button();
        type.Method("TriggerVibrate", &HapticManager::TriggerVibrate).Button();
        type.Method("TriggerDefault", &HapticManager::TriggerDefault).Button();
        type.Method("Mute", &HapticManager::Mute);
        type.Method("UnMute", &HapticManager::UnMute);
        type.Method("ToggleMute", &HapticManager::ToggleMute).Button("Toggle mute");
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IntervalPassed() const;
    void MarkPlayed();

    bool m_muted = false;
};
