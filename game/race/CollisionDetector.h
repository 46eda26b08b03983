#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/ContactListener.h"

#include <vector>

class BaseCharacterBehaviour;

// Sits on a rider's capsule collider and hands the rider its contacts: solid collisions
// (obstacles, speed-up zones) and trigger entries (trampolines, the finish).
//
// It also carries the neighbour check: started with StartNeighbourCheck(delay), it pushes its
// rider away from the first other rider whose detector is within 0.3 units, every delay
// seconds, until the level is won.
class CollisionDetector : public engine::Component, public engine::ContactListener {
public:
    engine::Handle<BaseCharacterBehaviour> parent;

    // Neighbour check: off unless a delay is set (the rider templates set one).
    float checkCharactersDelay = 0.0f;

    void StartNeighbourCheck(float delay);

    void OnTouchSolid(const engine::Collision& collision) override;
    void OnTouchTrigger(engine::Collider& other) override;

protected:
    void OnEnable() override;

private:
    engine::Routine CheckCharacters(float delay);

    std::vector<engine::Collider*> m_overlaps;
};
