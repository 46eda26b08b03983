#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Devavuzavez::Core {

// Makes a hint breathe: the local scale swings around the scale it had when created, by
// `amplitude` (a fraction), once every `period` seconds of real time, so it keeps pulsing
// while the game is frozen.
class UIPulse : public engine::Component {
public:
    float amplitude = 0.08f;
    float period = 1.2f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    glm::vec3 m_baseScale{1.0f};
    double m_startTime = 0.0;
};

}  // namespace Devavuzavez::Core
