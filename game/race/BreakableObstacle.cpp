#include "game/race/BreakableObstacle.h"

void BreakableObstacle::Hit() {
    // The broken version stays for good: switching this obstacle off right after would
    // cancel any shrinking anyway, and a broken obstacle reads better when it stays.
    if (engine::SceneObject* crashed = crashedGo.Get()) {
        crashed->SetActive(true);
        crashed->GetTransform().SetParent(targetParent.Get(), true);
    }
    ObstacleBehaviour::Hit();
    if (engine::SceneObject* parent = disablingParent.Get()) {
        parent->SetActive(false);
    }
}
