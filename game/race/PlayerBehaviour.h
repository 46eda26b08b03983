#pragma once
#include "engine/tween/Tweens.h"
#include "game/effects/GameSounds.h"
#include "game/race/BaseCharacterBehaviour.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// The rider the user controls: a finger on the screen is the throttle, horizontal drags steer
// it across the lane range and turn its body, steering into the border throws it into a
// border jump, and reaching the finish wins the level whatever the seat.
class PlayerBehaviour : public BaseCharacterBehaviour {
public:
    float turnMiltiplier = 0.1f;  // units of sideways target per inch of drag
    float turnSpeed = 1.5f;

    PlayerState GetPlayerState() const override { return playerState; }
    void SetPlayerState(PlayerState value) override;
    void DoPunch(SwipeDirection direction, float force) override;
    void OnSpeedUpZone() override;
    void OnJumpStarted() override;

    const glm::vec3& TargetPosition() const { return targetPosition; }
    bool IsTurn() const { return isTurn; }

    // The input manager's events; public so that a driver (autoplay, tests) can stand in for
    // the touch panel.
    void OnInputStart(glm::vec2 position);
    void OnInputMove(glm::vec2 delta);
    void OnInputMovePosition(glm::vec2 position);
    void OnInputEnd(glm::vec2 position);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PlayerTurn();
    void ResetSteering();
    void BorderCheck();
    void CheckTurnAnimation(glm::vec2 delta);
    void EnterJump();
    void EnterFinish();
    void AnimationStep(PlayerState state);
    void OnLevelStart();
    void OnLevelEnd();
    void BorderJumpLanded();
    void TrampolineJumpLanded();
    bool LevelIsPlaying() const;
    // An effect heard from where the player is.
    void PlaySound(GameSound sound);

    glm::vec3 targetPosition{0.0f};
    bool isTurn = true;
    engine::Tween jumpTweenner;
    glm::vec2 previousDelta{0.0f};
    bool isTurnAnimated = false;
    GameSound jumpSound = GameSound::Jump;  // of the jump being set off
    bool m_dragged = false;  // a drag has moved the target since it was last set to the rider
};
