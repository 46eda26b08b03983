/*
 * Pairs the manager's interface pointer with a component handle, because a raw pointer cannot show
 * that its object is gone.
 */
#include "game/generation/GenerationManagerModifier.h"

#include "engine/core/SceneObject.h"
#include "game/effects/CameraTarget.h"

namespace Devavuzavez::Core {

void GenerationManagerModifier::Awake() {
    generationManager = GetComponent<IGenerationManager>();
    // The cast gives null for a null pointer, which leaves the handle empty too.
    managerComponent = dynamic_cast<engine::Component*>(generationManager);
}

IGenerationManager* GenerationManagerModifier::Manager() const {
    return managerComponent ? generationManager : nullptr;
}

engine::Transform* CameraFollowTarget() {
    const CameraTarget* cameraTarget = CameraTarget::Instance();
    return cameraTarget ? cameraTarget->Target.Get() : nullptr;
}

}  // namespace Devavuzavez::Core
