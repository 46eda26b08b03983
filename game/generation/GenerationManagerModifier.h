#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/generation/IGenerationManager.h"

namespace engine {
class Transform;
}

namespace Devavuzavez::Core {

// Base of the components that decide when a generation manager on the same object generates
// or clears. The manager is found once, when the modifier is created.
class GenerationManagerModifier : public engine::Component {
public:
    void Awake() override;

    // The manager, or none once it has been destroyed (or if there never was one).
    IGenerationManager* Manager() const;

protected:
    IGenerationManager* generationManager = nullptr;

private:
    engine::Handle<engine::Component> managerComponent;
};

// The transform the camera follows, which endless generation and distance trimming measure
// from; none while there is no camera target.
engine::Transform* CameraFollowTarget();

}  // namespace Devavuzavez::Core
