/*
 * Turns rider states into animator triggers and a matching IK weight. SetAnimation picks the
 * helper for a state; each helper starts a half-second IK blend, then fires its trigger on
 * _animator, and a jump also drives iKAnimator. All blends share bippedTween, so a new one
 * replaces the one before. An animator or solver that is missing is skipped.
 */
#include "game/race/AnimationController.h"

#include "engine/core/Random.h"

void AnimationController::Awake() {
    // Drawn once and kept, so that Start can apply the same variant again instead of drawing a new
    // one.
    m_idleVariant = engine::Random::Range(0, kIdleVariants);
    ApplyIdleVariant();
}

void AnimationController::Start() {
    // The animators may have been given their state machines after this was created.
    ApplyIdleVariant();
}

void AnimationController::OnDisable() {
    bippedTween.Kill();
}

void AnimationController::ApplyIdleVariant() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetInteger(currentIdleAnimationIndex, m_idleVariant);
    }
}

void AnimationController::SetAnimation(PlayerState state, float delay, SwipeDirection swipe) {
    if (engine::Animator* animator = iKAnimator.Get()) {
        // Back to 0 on every state change, so a type left by an earlier jump does not linger;
        // JumpAnimation then writes 1, 2 or 3.
        animator->SetInteger(jumpType, 0);
    }
    switch (state) {
        case PlayerState::Jump:
            if (delay == 0.0f) {
                JumpAnimation(swipe);
            } else if (IsLive()) {
                // The IK blend and the jump triggers wait with the routine; until the delay has
                // passed, jumpType stays 0.
                StartRoutine(PlayAnimationWithDelay(swipe, delay));
            }
            break;
        case PlayerState::Ride:
            RideAnimation();
            break;
        case PlayerState::Hit:
            HitAnimation();
            break;
        case PlayerState::Complete:
            CompleteAnimation();
            break;
        default:
            IdleAnimation();
            break;
    }
}

engine::Routine AnimationController::PlayAnimationWithDelay(SwipeDirection direction, float delay) {
    co_await engine::WaitSeconds{delay};
    JumpAnimation(direction);
}

void AnimationController::IdleAnimation() {
    BipedIkWeightChange(0.0f, 0.5f);
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(idle);
    }
}

void AnimationController::RideAnimation() {
    BipedIkWeightChange(1.0f, 0.5f);
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(ride);
    }
}

void AnimationController::HitAnimation() {
    BipedIkWeightChange(0.0f, 0.5f);
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(hit);
    }
}

void AnimationController::CompleteAnimation() {
    BipedIkWeightChange(0.0f, 0.5f);
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(complete);
    }
}

void AnimationController::JumpAnimation(SwipeDirection direction) {
    BipedIkWeightChange(1.0f, 0.5f);
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(jump);
    }
    if (engine::Animator* animator = iKAnimator.Get()) {
        animator->SetTrigger(jumpState);
        // Left gives 2, Right gives 3, and every other direction falls to 1, the plain jump.
        const int type = direction == SwipeDirection::Left    ? 2
                         : direction == SwipeDirection::Right ? 3
                                                              : 1;
        animator->SetInteger(jumpType, type);
    }
}

void AnimationController::SetTurnAnimation(SwipeDirection direction) {
    engine::Animator* animator = iKAnimator.Get();
    if (!animator) {
        return;
    }
    if (direction == SwipeDirection::Left) {
        // The opposite trigger is cleared first, so that quick left and right swipes do not leave
        // both turns pending.
        animator->ResetTrigger(turnRight);
        animator->SetTrigger(turnLeft);
    } else if (direction == SwipeDirection::Right) {
        animator->ResetTrigger(turnLeft);
        animator->SetTrigger(turnRight);
    }
}

void AnimationController::BipedIkWeightChange(float weight, float duration) {
    // Killed even when there is no solver, so no older blend keeps running. The new one starts
    // from the solver's present weight, which avoids a jump when a blend is cut halfway.
    bippedTween.Kill();
    engine::BipedIK* solver = bipedIK.Get();
    if (!solver) {
        return;
    }
    // The tween holds a handle, not the raw pointer, and looks the solver up at each step, because
    // the solver may go before the tween ends.
    engine::Handle<engine::BipedIK> handle = solver;
    bippedTween = engine::TweenValue(solver->Weight(), weight, duration, [handle](float value) {
                      if (engine::BipedIK* ik = handle.Get()) {
                          ik->SetWeight(value);
                      }
                  }).SetTarget(*this);
}
