#include "game/race/WheelSpeedSync.h"

#include <cmath>

void WheelSpeedSync::Update() {
    const engine::SplineFollower* source = follower.Get();
    if (!source) {
        return;
    }
    constexpr float kTwoPi = 6.28318531f;
    const float turnsPerSecond = source->Speed() / (kTwoPi * wheelRadius);
    if (engine::Animation* player = wheel.Get()) {
        player->speed = turnsPerSecond;
    }
    if (engine::Animator* animator = body.Get()) {
        // Standing still the bob would freeze mid-stroke; a slow rate keeps it breathing.
        animator->SetFloat(pedalSpeed, std::max(turnsPerSecond, 0.2f));
    }
}
