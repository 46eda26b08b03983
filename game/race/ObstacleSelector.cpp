#include "game/race/ObstacleSelector.h"

#include "engine/core/Random.h"

void ObstacleSelector::OnEnable() {
    // With nothing to choose from there is nothing to show or hide.
    if (!isRandomActivate || obstacles.empty()) {
        return;
    }
    const int chosen = engine::Random::Range(0, static_cast<int>(obstacles.size()));
    for (const auto& obstacle : obstacles) {
        if (obstacle) {
            obstacle->SetActive(false);
        }
    }
    if (const auto& pick = obstacles[static_cast<size_t>(chosen)]) {
        pick->SetActive(true);
    }
}
