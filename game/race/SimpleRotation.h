#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Spins its object by a fixed angle every frame (not per second).
class SimpleRotation : public engine::Component {
public:
    glm::vec3 rotationOverTime{0.0f};  // Euler degrees per frame
    engine::Space rotationSpace = engine::Space::Self;
    bool rotateOnEnable = true;
    bool canRotate = false;

    void EnableRotation(bool enable) { canRotate = enable; }

    void OnEnable() override { canRotate = rotateOnEnable; }
    void Update() override;

private:
    // The turn of one frame, worked out again only when the angles change: levels hold
    // hundreds of these.
    glm::vec3 m_turnEuler{0.0f};
    glm::quat m_turn{1.0f, 0.0f, 0.0f, 0.0f};
};
