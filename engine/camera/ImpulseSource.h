#pragma once
#include "engine/camera/ImpulseSignal.h"
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {

// What a source emits: a signal shape, scaled.
struct ImpulseDefinition {
    std::shared_ptr<const ImpulseSignal> rawSignal;
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    float timeGain = 1.0f;  // stretches the duration
};

// Emits camera impulses on demand; every impulse listener shakes with the sum of the running
// ones. The velocity gives the direction and strength of the shake.
class ImpulseSource : public Component {
public:
    ImpulseDefinition impulseDefinition;
    glm::vec3 defaultVelocity{0.0f, -1.0f, 0.0f};

    // With the default velocity, at this object's position.
    void GenerateImpulse();
    void GenerateImpulse(const glm::vec3& velocity);
    void GenerateImpulseWithForce(float force) { GenerateImpulse(defaultVelocity * force); }
};

}  // namespace engine
