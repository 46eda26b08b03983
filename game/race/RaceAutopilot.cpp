#include "game/race/RaceAutopilot.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/spline/SplinePath.h"
#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

using Devavuzavez::Core::LevelManager;

RiderSlips RiderSlips::Person() {
    RiderSlips slips;
    slips.reactionMin = 0.2f;
    slips.reactionMax = 0.4f;
    slips.lateEvery = 6.0f;
    slips.lateFor = 1.5f;
    slips.lateSight = 12.0f;
    slips.lapseEvery = 10.0f;
    slips.lapseFor = 1.0f;
    // As often and as long as the human-like scripts of the skill measure lift theirs.
    slips.liftEvery = 16.0f;
    slips.liftMin = 0.15f;
    slips.liftMax = 0.8f;
    return slips;
}

float RaceAutopilot::Draw(float min, float max) {
    // The shared generator, run on this player's own state and given back as it was.
    const engine::Random::State shared = engine::Random::GetState();
    engine::Random::SetState(m_random);
    const float value = engine::Random::Range(min, max);
    m_random = engine::Random::GetState();
    engine::Random::SetState(shared);
    return value;
}

float RaceAutopilot::Wait(float every) {
    return every > 0.0f ? Draw(0.4f, 1.6f) * every : std::numeric_limits<float>::infinity();
}

float RaceAutopilot::Plan(float riderAlong, float sight) const {
    // Of a handful of lanes, the one whose nearest obstacle in sight is farthest away,
    // preferring to stay near where the rider already heads.
    float bestLane = m_lane;
    float bestScore = -1e9f;
    for (float lane = -laneLimit; lane <= laneLimit + 1e-3f; lane += 0.5f) {
        const float nearest = m_obstacles.ClearAhead(riderAlong, lane, sight, clearance);
        const float score = nearest - 0.6f * std::abs(lane - m_lane);
        if (score > bestScore) {
            bestScore = score;
            bestLane = lane;
        }
    }
    return bestLane;
}

void RaceAutopilot::UpdateSlips(float deltaTime) {
    if (!m_seeded) {
        // Seeded from where the shared generator stands at the level's start, without taking
        // a draw from it.
        m_seeded = true;
        const engine::Random::State shared = engine::Random::GetState();
        engine::Random::InitState((shared.s0 ^ 0x9e3779b9u) + shared.s1 * 31u + shared.s2 * 17u +
                                  shared.s3);
        m_random = engine::Random::GetState();
        engine::Random::SetState(shared);
        m_untilLate = Wait(slips.lateEvery);
        m_untilLapse = Wait(slips.lapseEvery);
        m_untilLift = Wait(slips.liftEvery);
    }
    m_lateLeft -= deltaTime;
    m_lapseLeft -= deltaTime;
    m_liftLeft -= deltaTime;
    if ((m_untilLate -= deltaTime) <= 0.0f) {
        m_untilLate = Wait(slips.lateEvery);
        m_lateLeft = slips.lateFor;
    }
    if ((m_untilLapse -= deltaTime) <= 0.0f) {
        m_untilLapse = Wait(slips.lapseEvery);
        m_lapseLeft = slips.lapseFor;
    }
    if ((m_untilLift -= deltaTime) <= 0.0f) {
        m_untilLift = Wait(slips.liftEvery);
        m_liftLeft = Draw(slips.liftMin, slips.liftMax);
    }
}

InputPanel* RaceAutopilot::Panel() {
    // Looked for once: a scene without a panel is not searched again every frame.
    if (!m_panelLooked) {
        m_panelLooked = true;
        InputManager* input = InputManager::Instance();
        if (InputPanel* panel = input ? input->InputPanel() : nullptr) {
            m_panel = engine::Handle<InputPanel>(panel);
        }
    }
    return m_panel.Get();
}

// The finger goes on the scene's input panel, as a person's would, so that the hint and
// everyone else who listens for a finger hear it; without a panel it reaches the rider alone.
void RaceAutopilot::Press(PlayerBehaviour& rider) {
    m_pressed = true;
    if (InputPanel* panel = Panel()) {
        panel->PressBuiltInFinger({0.0f, 0.0f});
    } else {
        rider.OnInputStart({0.0f, 0.0f});
    }
}

void RaceAutopilot::Lift(PlayerBehaviour* rider) {
    if (!m_pressed) {
        return;
    }
    m_pressed = false;
    if (InputPanel* panel = Panel()) {
        panel->LiftBuiltInFinger();
    } else if (rider) {
        rider->OnInputEnd({0.0f, 0.0f});
    }
}

void RaceAutopilot::Drag(PlayerBehaviour& rider, glm::vec2 delta) {
    if (InputPanel* panel = Panel()) {
        panel->DragBuiltInFinger(delta);
    } else {
        rider.OnInputMove(delta);
        rider.OnInputMovePosition({0.0f, 0.0f});
    }
}

void RaceAutopilot::OnDisable() {
    // A level cleared under the finger leaves none behind on the panel.
    if (LevelManager::Instance()) {
        Lift(player.Get());
    }
    m_pressed = false;
}

void RaceAutopilot::Update() {
    PlayerBehaviour* rider = player.Get();
    LevelManager* manager = LevelManager::Instance();
    if (!rider || !manager) {
        return;
    }
    const bool playing = manager->LevelState() == LevelManager::LevelStateType::Playing;
    if (!playing) {
        Lift(rider);
        return;
    }
    if (!m_obstacles.Surveyed()) {
        const engine::SplineFollower* follower = rider->splineFollower.Get();
        if (const engine::SplinePath* path = follower ? follower->spline.Get() : nullptr) {
            m_obstacles.Survey(GetWorld(), *path);
        }
    }
    const float deltaTime = engine::Time::DeltaTime();
    UpdateSlips(deltaTime);
    const engine::SplineFollower* follower = rider->splineFollower.Get();
    m_untilPlan -= deltaTime;
    if (m_untilPlan <= 0.0f && follower && m_lapseLeft <= 0.0f) {
        m_untilPlan = replanInterval;
        const float seen =
            Plan(follower->Distance(), m_lateLeft > 0.0f ? slips.lateSight : lookAhead);
        // A new lane is steered for a reaction time after it is seen; one seen meanwhile
        // replaces it without starting the reaction anew.
        if (m_untilReact < 0.0f && seen != m_lane) {
            m_untilReact = Draw(slips.reactionMin, slips.reactionMax);
        }
        m_seenLane = seen;
    }
    if (m_untilReact >= 0.0f) {
        m_untilReact -= deltaTime;
        if (m_untilReact < 0.0f) {
            m_lane = m_seenLane;
        }
    }
    if (m_liftLeft > 0.0f) {
        Lift(rider);
        return;
    }
    if (!m_pressed) {
        Press(*rider);
    }
    // A drag that puts the steering target on the planned lane; a finger held still moves by
    // nothing.
    const float missing = m_lane - rider->TargetPosition().x;
    const bool steer = std::abs(missing) > 1e-3f && rider->turnMiltiplier > 0.0f;
    Drag(*rider, {steer ? missing / rider->turnMiltiplier : 0.0f, 0.0f});
}
