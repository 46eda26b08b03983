#pragma once
#include "engine/anim/Animator.h"
#include "engine/anim/BipedIK.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "game/input/SwipeDirection.h"
#include "game/race/PlayerState.h"

#include <functional>

// The riders' one way into their body's animation: two state machines (the body's states,
// and turns and jump types on the IK targets) and the full-body IK, whose weight it blends.
// The parameter names below are the contract with the animation data.
class AnimationController : public engine::Component {
public:
    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::Animator> iKAnimator;
    engine::Handle<engine::BipedIK> bipedIK;

    const int idle = engine::Animator::NameToId("Idle");
    const int ride = engine::Animator::NameToId("Ride");
    const int hit = engine::Animator::NameToId("Hit");
    const int jump = engine::Animator::NameToId("Jump");
    const int complete = engine::Animator::NameToId("Complete");
    const int currentIdleAnimationIndex = engine::Animator::NameToId("CurrentIdleAnimationIndex");
    const int turnRight = engine::Animator::NameToId("TurnRight");
    const int turnLeft = engine::Animator::NameToId("TurnLeft");
    const int jumpState = engine::Animator::NameToId("JumpState");
    const int jumpType = engine::Animator::NameToId("JumpType");

    static constexpr int kIdleVariants = 5;

    void SetAnimation(PlayerState state, float delay, SwipeDirection swipe);
    void SetTurnAnimation(SwipeDirection direction);
    void BipedIkWeightChange(float weight, float duration);

    // The idle variant drawn when this controller was created, 0..4.
    int IdleVariant() const { return m_idleVariant; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void IdleAnimation();
    void RideAnimation();
    void HitAnimation();
    void CompleteAnimation();
    void JumpAnimation(SwipeDirection direction);
    engine::Routine PlayAnimationWithDelay(SwipeDirection direction, float delay);
    void ApplyIdleVariant();

    engine::Tween bippedTween;
    int m_idleVariant = 0;
};
