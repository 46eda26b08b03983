#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace Devavuzavez::Effects {

// The root of a confetti template. Confetti is played as a root object, so its template's
// placement would be a fixed spot in the world while the riders travel hundreds of units and
// the camera swings round at the finish: with `followCamera` the placement reads as relative
// to the active camera instead, kept so every frame, and confetti simulated in local space
// stays in view like a layer over the screen. The effect ends itself: its object is destroyed
// once no particle system on it or below is alive, or after `maxLifetime` seconds at the
// latest.
class ConfettiEffect : public engine::Component {
public:
    bool followCamera = true;
    float maxLifetime = 8.0f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void AfterUpdate() override;

private:
    void FollowCamera();

    glm::vec3 m_offset{0.0f};
    glm::quat m_turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<engine::Handle<engine::ParticleSystem>> m_systems;
    float m_age = 0.0f;
};

}  // namespace Devavuzavez::Effects
