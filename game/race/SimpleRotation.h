#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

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
};
