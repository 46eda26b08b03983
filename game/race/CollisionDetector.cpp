/*
 * Passes a rider's physical contacts on to the rider component and keeps neighbours apart. Contact
 * callbacks go straight through to parent, while a routine wakes at a fixed delay, looks for
 * another detector close by and turns it into a punch. Without a parent, contacts and punches are
 * dropped.
 */
#include "game/race/CollisionDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/level/LevelManager.h"
#include "game/race/BaseCharacterBehaviour.h"
#include "game/race/RiderFactory.h"

#include <glm/geometric.hpp>

void CollisionDetector::OnEnable() {
    m_overlaps.reserve(8);  // a few riders at a time: no growing mid-race
    if (checkCharactersDelay > 0.0f) {
        StartNeighbourCheck(checkCharactersDelay);
    }
}

void CollisionDetector::StartNeighbourCheck(float delay) {
    if (IsLive() && delay > 0.0f) {
        StartRoutine(CheckCharacters(delay));
    }
}

void CollisionDetector::OnTouchSolid(const engine::Collision& collision) {
    if (BaseCharacterBehaviour* rider = parent.Get()) {
        rider->CollisionEnter(collision);
    }
}

void CollisionDetector::OnTouchTrigger(engine::Collider& other) {
    if (BaseCharacterBehaviour* rider = parent.Get()) {
        rider->TriggerEnter(other);
    }
}

engine::Routine CollisionDetector::CheckCharacters(float delay) {
    using Devavuzavez::Core::LevelManager;
    // The level is checked before each search, so the routine ends for good at its first wake
    // after the win.
    while (true) {
        LevelManager* manager = LevelManager::Instance();
        if (manager && manager->LevelState() == LevelManager::LevelStateType::Won) {
            co_return;
        }
        const glm::vec3 here = GetTransform().Position();
        // Only other riders' detectors count, and none sits on the track's ground: leaving the
        // ground out spares the sphere its test against every nearby track triangle.
        GetWorld().GetSystem<engine::PhysicsWorld>().OverlapSphere(
            here, 0.3f, m_overlaps,
            engine::LayerMask::kAllLayers & ~engine::LayerMask::Of(RaceLayers::kGround));
        for (engine::Collider* collider : m_overlaps) {
            // The sphere can also find the rider's own collider and things that are no riders at
            // all; only another object carrying a detector counts.
            if (&collider->GetSceneObject() == &GetSceneObject() ||
                !collider->GetComponent<CollisionDetector>()) {
                continue;
            }
            const glm::vec3 direction = collider->GetTransform().Position() - here;
            if (BaseCharacterBehaviour* rider = parent.Get()) {
                // The side is where the neighbour lies along world x; exactly level counts as
                // Left.
                rider->DoPunch(direction.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left,
                               1.0f);
            }
            break;
        }
        co_await engine::WaitSeconds{delay};
    }
}
