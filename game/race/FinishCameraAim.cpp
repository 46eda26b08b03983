/*
 * On the level-win event, finds the rider under the same topmost object and ties the camera to a
 * target that Update keeps beside that rider. Until then the rider handle is empty and Update does
 * nothing.
 */
#include "game/race/FinishCameraAim.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/level/LevelManager.h"
#include "game/race/PlayerBehaviour.h"

using Devavuzavez::Core::LevelManager;

void FinishCameraAim::OnEnable() {
    if (!finishCamera) {
        finishCamera = GetComponent<engine::VirtualCamera>();
    }
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelWin.Add(this, &FinishCameraAim::OnLevelWin);
    }
}

void FinishCameraAim::OnDisable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelWin.Remove(this, &FinishCameraAim::OnLevelWin);
    }
}

void FinishCameraAim::OnLevelWin() {
    // The level's own rider: the player in the same level template as this camera.
    PlayerBehaviour* player = nullptr;
    engine::Transform* root = &GetTransform();
    while (root->Parent()) {
        root = root->Parent();
    }
    player = root->GetSceneObject().FindInChildren<PlayerBehaviour>();
    engine::VirtualCamera* camera = finishCamera.Get();
    engine::Transform* aim = target.Get();
    if (!player || !camera || !aim) {
        return;
    }
    m_rider = &player->GetTransform();
    // Places the target first, so that the camera is not tied to wherever the target stood before.
    Update();
    camera->follow = aim;
    // The target already stands lookOffset away from the rider, so that part is taken out: with
    // the defaults, (0, 2, 6.5) - (0, 1.1, 0) = (0, 0.9, 6.5).
    camera->followOffset = offset - lookOffset;
    camera->followSpace = engine::FollowSpace::World;
    camera->lookAt = aim;
}

void FinishCameraAim::Update() {
    engine::Transform* rider = m_rider.Get();
    engine::Transform* aim = target.Get();
    if (rider && aim) {
        aim->SetPosition(rider->Position() + lookOffset);
    }
}
