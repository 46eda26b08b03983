/*
 * Starts camera shakes by sending the camera system a signal scaled by the source's gains,
 * together with a velocity.
 */
#include "engine/camera/ImpulseSource.h"

#include "engine/camera/CameraSystem.h"
#include "engine/core/World.h"

namespace engine {

void ImpulseSource::GenerateImpulse() {
    GenerateImpulse(defaultVelocity);
}

void ImpulseSource::GenerateImpulse(const glm::vec3& velocity) {
    const ImpulseSignal* raw = impulseDefinition.rawSignal.get();
    if (!raw) {
        return;  // nothing to shake with
    }
    // Scale a copy, because the signal is shared; a duration of 0.3 with a timeGain of 2 becomes
    // 0.6.
    ImpulseSignal scaled = *raw;
    scaled.amplitude *= impulseDefinition.amplitudeGain;
    scaled.frequency *= impulseDefinition.frequencyGain;
    scaled.duration *= impulseDefinition.timeGain;
    GetWorld().GetSystem<CameraSystem>().AddImpulse(scaled, velocity);
}

}  // namespace engine
