/*
 * Takes the main camera on enable and each frame turns its object along the camera's forward
 * direction, not toward the camera's position; without a camera it keeps still.
 */
#include "game/race/LookToTarget.h"

#include "engine/render/Camera.h"

void LookToTarget::OnEnable() {
    engine::Camera* main = engine::Camera::Main();
    target = main ? &main->GetTransform() : nullptr;
    if (engine::ui::Canvas* own = canvas.Get()) {
        own->camera = main;
    }
}

void LookToTarget::Update() {
    const engine::Transform* camera = target.Get();
    if (!camera) {
        return;
    }
    engine::Transform& own = GetTransform();
    own.LookAt(own.Position() + camera->Forward(), {0, 1, 0});
}
