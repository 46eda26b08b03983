/*
 * Drives the player rider without touch input. While the level is playing it surveys the obstacles
 * once, presses the throttle, picks a lane at each replan interval and sends the drag that puts
 * the steering target there; when play stops it lifts the finger.
 */
#include "game/race/RaceAutopilot.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/spline/SplinePath.h"
#include "game/level/LevelManager.h"
#include "game/race/ObstacleBehaviour.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

using Devavuzavez::Core::LevelManager;

void RaceAutopilot::Survey() {
    // Set before the path is looked up, so the survey is tried once even if there is no path.
    m_surveyed = true;
    m_obstacles.clear();
    PlayerBehaviour* rider = player.Get();
    engine::SplineFollower* follower = rider ? rider->splineFollower.Get() : nullptr;
    engine::SplinePath* path = follower ? follower->spline.Get() : nullptr;
    if (!path) {
        return;
    }
    m_scratch.clear();
    GetWorld().FindObjectsOfType<ObstacleBehaviour>(m_scratch);
    for (ObstacleBehaviour* obstacle : m_scratch) {
        const glm::vec3 position = obstacle->GetTransform().Position();
        const float along = path->Project(position);
        const engine::SplineSample sample = path->Evaluate(along);
        // The signed distance along this axis is the obstacle's lane, which Plan compares with the
        // lanes it may steer to.
        const glm::vec3 right = glm::normalize(glm::cross(sample.up, sample.direction));
        m_obstacles.push_back({obstacle, along, glm::dot(position - sample.position, right)});
    }
}

void RaceAutopilot::Plan(float riderAlong) {
    // Of a handful of lanes, the one whose nearest obstacle ahead is farthest away, preferring
    // to stay near where the rider already heads.
    float bestLane = m_lane;
    // Below any score a lane can reach with ordinary settings, so the first lane tried replaces
    // it.
    float bestScore = -1e9f;
    for (float lane = -laneLimit; lane <= laneLimit + 1e-3f; lane += 0.5f) {
        float nearest = lookAhead;
        for (const Seen& seen : m_obstacles) {
            const ObstacleBehaviour* obstacle = seen.obstacle.Get();
            if (!obstacle || !obstacle->GetSceneObject().ActiveInHierarchy()) {
                continue;
            }
            const float ahead = seen.along - riderAlong;
            // An obstacle up to 1 unit behind still blocks its lane, counted as distance 0, until
            // the rider is past it.
            if (ahead < -1.0f || ahead > lookAhead) {
                continue;
            }
            if (std::abs(seen.lane - lane) < clearance) {
                nearest = std::min(nearest, std::max(ahead, 0.0f));
            }
        }
        // A free lane 2 units away scores 45 - 1.2 = 43.8 and beats staying behind an obstacle 20
        // ahead.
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
    if (!m_surveyed) {
        Survey();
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
    // Dividing undoes the multiplication in OnInputMove: 2 units missing at 0.1 are sent as 20.
    // The test also rules out dividing by zero.
    if (std::abs(missing) > 1e-3f && rider->turnMiltiplier > 0.0f) {
        rider->OnInputMove({missing / rider->turnMiltiplier, 0.0f});
    }
}
