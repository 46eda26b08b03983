#pragma once
#include "game/race/ObstacleBehaviour.h"

#include "engine/core/SceneObject.h"

// An obstacle that leaves its broken version (crashedGo) where it stood.
class BreakableObstacle : public ObstacleBehaviour {
public:
    engine::Handle<engine::SceneObject> crashedGo;
    float disableDuration = 10.0f;  // kept as data; the broken version stays (see Hit)
    engine::Handle<engine::SceneObject> disablingParent;

    void Hit() override;
};
