#pragma once
#include "engine/camera/ImpulseSignal.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Handle.h"
#include "game/core/SceneSingleton.h"
#include "game/effects/CameraImpulseType.h"

#include <memory>

namespace Devavuzavez::Core {

// Turns camera-shake requests into impulses, with a signal shape per strength.
class CameraImpulseController : public SceneSingleton<CameraImpulseController> {
public:
    engine::Handle<engine::ImpulseSource> impulseSource;
    std::shared_ptr<const engine::ImpulseSignal> lightSignal;
    std::shared_ptr<const engine::ImpulseSignal> mediumSignal;
    std::shared_ptr<const engine::ImpulseSignal> heavySignal;

    engine::ImpulseSource* ImpulseSource() const { return impulseSource.Get(); }

    // Emits one impulse of the given strength; an unknown strength keeps the last signal.
    void GenerateImpulse(CameraImpulseType impulseType);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Devavuzavez::Core
