/*
 * Swings the local scale along a sine of real time, starting from the base scale at each enable
 * and restoring it on disable.
 */
#include "game/ui/UIPulse.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <cmath>

namespace Devavuzavez::Core {

void UIPulse::Awake() {
    m_baseScale = GetTransform().LocalScale();
}

void UIPulse::OnEnable() {
    m_startTime = GetWorld().GetTime().RealTime();
}

void UIPulse::Update() {
    // Written as a negation so that NaN is turned away along with zero and negative periods.
    if (!(period > 0.0f)) {
        return;
    }
    constexpr double kTwoPi = 6.283185307179586;
    const double phase = (GetWorld().GetTime().RealTime() - m_startTime) / period;
    const float swing = amplitude * static_cast<float>(std::sin(kTwoPi * phase));
    GetTransform().SetLocalScale(m_baseScale * (1.0f + swing));
}

void UIPulse::OnDisable() {
    GetTransform().SetLocalScale(m_baseScale);
}

}  // namespace Devavuzavez::Core
