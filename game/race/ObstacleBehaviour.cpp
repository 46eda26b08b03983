#include "game/race/ObstacleBehaviour.h"

#include "engine/core/SceneObject.h"

void ObstacleBehaviour::Hit() {
    // The effect usually sits under the obstacle; moved out, it outlives the switch-off.
    if (engine::ParticleSystem* effect = hitEffect.Get()) {
        effect->GetTransform().SetParent(targetParent.Get(), true);
        effect->GetSceneObject().SetActive(true);
        effect->Play();
    }
    GetSceneObject().SetActive(false);
}
