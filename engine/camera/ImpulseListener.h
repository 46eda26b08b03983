#pragma once
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

// On a camera: adds the running impulses to its position each frame, after the brain placed
// it. The shake is undone before the next one is added, so it never drifts.
class ImpulseListener : public Component {
public:
    float gain = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

    // The offset added this frame.
    const glm::vec3& Offset() const { return m_offset; }

    void ApplyShake(const glm::vec3& impulse);

private:
    glm::vec3 m_base{0.0f};
    glm::vec3 m_written{0.0f};
    glm::vec3 m_offset{0.0f};
    bool m_applied = false;
};

}  // namespace engine
