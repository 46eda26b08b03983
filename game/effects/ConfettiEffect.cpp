/*
 * Keeps a confetti object placed relative to the camera and destroys it when its effect is over.
 * Awake records the placement, Start collects the particle systems, Update decides on the end, and
 * AfterUpdate places the object again.
 */
#include "game/effects/ConfettiEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/effects/CameraManager.h"

namespace Devavuzavez::Effects {

namespace {

// Falls back to the main camera when there is no manager or it names no camera.
engine::Camera* ActiveCamera() {
    if (auto* manager = Core::CameraManager::Instance()) {
        if (engine::Camera* camera = manager->ActiveCamera.Get()) {
            return camera;
        }
    }
    return engine::Camera::Main();
}

}  // namespace

void ConfettiEffect::Awake() {
    // Must be read before FollowCamera overwrites the transform; later placements are computed
    // from these two values.
    m_offset = GetTransform().LocalPosition();
    m_turn = GetTransform().LocalRotation();
    FollowCamera();
}

void ConfettiEffect::FollowCamera() {
    if (!followCamera) {
        return;
    }
    if (engine::Camera* camera = ActiveCamera()) {
        const engine::Transform& view = camera->GetTransform();
        GetTransform().SetPositionAndRotation(view.TransformPoint(m_offset),
                                              view.Rotation() * m_turn);
    }
}

void ConfettiEffect::Start() {
    std::vector<engine::ParticleSystem*> systems;
    GetSceneObject().FindAllInChildren<engine::ParticleSystem>(systems, false);
    m_systems.assign(systems.begin(), systems.end());
}

void ConfettiEffect::Update() {
    m_age += engine::Time::DeltaTime();
    bool alive = false;
    for (const auto& system : m_systems) {
        // A system destroyed meanwhile counts as finished; with an empty list the effect ends on
        // its first Update.
        alive = alive || (system && system->IsAlive());
    }
    if (!alive || m_age >= maxLifetime) {
        GetWorld().Destroy(GetSceneObject());
    }
}

void ConfettiEffect::AfterUpdate() {
    FollowCamera();
}

}  // namespace Devavuzavez::Effects
