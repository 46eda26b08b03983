/*
 * Drives the sample level from touch input: OnEnable subscribes to the input manager, aims the
 * camera at the cube and measures the way to the finish, and AfterUpdate then moves the cube on
 * each frame with a touch held. The distance measured at the start is the yardstick for both the
 * finish test and the progress. The cube moves in its parent's space, but the way is measured
 * along the world's z axis.
 */
#include "game/examples/CubeBumpLevelBehaviour.h"

#include "engine/core/Time.h"
#include "game/effects/CameraTarget.h"
#include "game/examples/ExampleChildPanel.h"
#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/UIStateController.h"

namespace Devavuzavez::Examples {

void CubeBumpLevelBehaviour::OnEnable() {
    if (InputManager* input = InputManager::Instance()) {
        input->OnTap.Add(this, &CubeBumpLevelBehaviour::OnTap);
        input->OnInputStart.Add(this, &CubeBumpLevelBehaviour::OnInputStart);
        input->OnInputEnd.Add(this, &CubeBumpLevelBehaviour::OnInputEnd);
        input->OnInputMove.Add(this, &CubeBumpLevelBehaviour::OnInputMove);
        input->OnInputMovePosition.Add(this, &CubeBumpLevelBehaviour::OnInputMovePosition);
    }
    if (Core::CameraTarget* target = Core::CameraTarget::Instance()) {
        target->Target = cube;
    }
    // The distance keeps its sign, so a finish on the lower z side gives a negative one. It stays
    // as it was when either handle is empty.
    if (cube && finishTransform) {
        distanceToFinishOnStart = finishTransform->Position().z - cube->Position().z;
    }
}

void CubeBumpLevelBehaviour::OnDisable() {
    if (!Core::LevelManager::Instance()) {
        return;
    }
    if (InputManager* input = InputManager::Instance()) {
        input->OnTap.Remove(this, &CubeBumpLevelBehaviour::OnTap);
        input->OnInputStart.Remove(this, &CubeBumpLevelBehaviour::OnInputStart);
        input->OnInputEnd.Remove(this, &CubeBumpLevelBehaviour::OnInputEnd);
        input->OnInputMove.Remove(this, &CubeBumpLevelBehaviour::OnInputMove);
        input->OnInputMovePosition.Remove(this, &CubeBumpLevelBehaviour::OnInputMovePosition);
    }
}

void CubeBumpLevelBehaviour::OnInputStart(glm::vec2) {
    Core::UIStateController* ui = Core::UIStateController::Instance();
    ExampleChildPanel* panel = nullptr;
    if (ui && ui->TryGetPanel(panel)) {
        panel->GetSceneObject().SetActive(true);
    }
}

// These do nothing here, but OnEnable subscribes them and RegisterExampleTypes registers them by
// name, so removing one means changing both places.
void CubeBumpLevelBehaviour::OnTap(glm::vec2) {}
void CubeBumpLevelBehaviour::OnInputEnd(glm::vec2) {}
void CubeBumpLevelBehaviour::OnInputMove(glm::vec2) {}
void CubeBumpLevelBehaviour::OnInputMovePosition(glm::vec2) {}

void CubeBumpLevelBehaviour::AfterUpdate() {
    InputManager* input = InputManager::Instance();
    if (m_reachedFinish || !input || !input->HasInputStarted() || !cube || !finishTransform) {
        return;
    }
    cube->SetLocalPosition(cube->LocalPosition() + MoveSpeed * engine::Time::DeltaTime());
    float left = finishTransform->Position().z - cube->Position().z;
    // At the finish the cube stops on its line, and the level is won.
    const bool reached = distanceToFinishOnStart > 0.0f ? left <= 0.0f : left >= 0.0f;
    // A start distance of zero gives no direction to finish in and nothing to divide by, so both
    // the finish and the progress are skipped.
    if (reached && distanceToFinishOnStart != 0.0f) {
        glm::vec3 at = cube->Position();
        at.z = finishTransform->Position().z;
        cube->SetPosition(at);
        // Clears the overshoot, so that the progress below comes out as exactly 1.
        left = 0.0f;
        m_reachedFinish = true;
    }
    Core::LevelManager* levels = Core::LevelManager::Instance();
    if (levels && distanceToFinishOnStart != 0.0f) {
        // With 10 units at the start and 4 left this gives 0.6; with -10 and -4 the signs cancel
        // and it is 0.6 again.
        levels->LevelTracker().SetProgress(1.0f - left / distanceToFinishOnStart);
    }
    // Comes after the full progress is set. m_reachedFinish stops AfterUpdate at its first check
    // from the next frame on, so the win is not repeated.
    if (levels && m_reachedFinish) {
        levels->WinLevel();
    }
}

}  // namespace Devavuzavez::Examples
