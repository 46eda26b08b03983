#include "game/race/RaceAutopilot.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/spline/SplinePath.h"
#include "game/level/LevelManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

using Devavuzavez::Core::LevelManager;

void RaceAutopilot::Plan(float riderAlong) {
    // Of a handful of lanes, the one whose nearest obstacle ahead is farthest away, preferring
    // to stay near where the rider already heads.
    float bestLane = m_lane;
    float bestScore = -1e9f;
    for (float lane = -laneLimit; lane <= laneLimit + 1e-3f; lane += 0.5f) {
        const float nearest = m_obstacles.ClearAhead(riderAlong, lane, lookAhead, clearance);
        const float score = nearest - 0.6f * std::abs(lane - m_lane);
        if (score > bestScore) {
            bestScore = score;
            bestLane = lane;
        }
    }
    m_lane = bestLane;
}

void RaceAutopilot::Update() {
    PlayerBehaviour* rider = player.Get();
    LevelManager* manager = LevelManager::Instance();
    if (!rider || !manager) {
        return;
    }
    const bool playing = manager->LevelState() == LevelManager::LevelStateType::Playing;
    if (!playing) {
        if (m_pressed) {
            m_pressed = false;
            rider->OnInputEnd({0.0f, 0.0f});
        }
        return;
    }
    if (!m_obstacles.Surveyed()) {
        const engine::SplineFollower* follower = rider->splineFollower.Get();
        if (const engine::SplinePath* path = follower ? follower->spline.Get() : nullptr) {
            m_obstacles.Survey(GetWorld(), *path);
        }
    }
    if (!m_pressed) {
        m_pressed = true;
        rider->OnInputStart({0.0f, 0.0f});
    }
    const engine::SplineFollower* follower = rider->splineFollower.Get();
    m_untilPlan -= engine::Time::DeltaTime();
    if (m_untilPlan <= 0.0f && follower) {
        m_untilPlan = replanInterval;
        Plan(follower->Distance());
    }
    rider->OnInputMovePosition({0.0f, 0.0f});
    // A drag that puts the steering target on the planned lane.
    const float missing = m_lane - rider->TargetPosition().x;
    if (std::abs(missing) > 1e-3f && rider->turnMiltiplier > 0.0f) {
        rider->OnInputMove({missing / rider->turnMiltiplier, 0.0f});
    }
}
