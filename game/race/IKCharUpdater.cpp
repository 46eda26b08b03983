/*
 * Feeds the animator's IK pass with weights and poses for four limbs and a look-at point. The
 * setters flip the active flags and, without smoothing, also snap the current weights;
 * OnAfterAnimationIK reads the flags, moves the weights on when smoothing is set, and hands them
 * to the animator. A switch made through a setter therefore shows at the next IK pass.
 */
#include "game/race/IKCharUpdater.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"

namespace Devavuzavez::GameplayComponents {

IKCharUpdater::IKCharUpdater() {
    leftFoot.IKGoalType = engine::IKGoal::LeftFoot;
    rightFoot.IKGoalType = engine::IKGoal::RightFoot;
    leftHand.IKGoalType = engine::IKGoal::LeftHand;
    rightHand.IKGoalType = engine::IKGoal::RightHand;
}

void IKCharUpdater::OnEnable() {
    // The entries point at this object's own members. They must be filled in before SetIsIKActive
    // walks them; until the first enable they are null, which the loops skip.
    ikEntries = {&leftFoot, &rightFoot, &leftHand, &rightHand};
    SetIsIKActive(IKGoalsSettings.IsActiveOnEnable);
    SetIsLookAtActive(LookAtSettings.IsActiveOnEnable);
}

void IKCharUpdater::SetIsIKActive(bool active) {
    isIKActive = active;
    // With smoothing the current weights stay as they are, and the IK pass blends on from there.
    if (IKGoalsSettings.SmoothTransitions) {
        return;
    }
    for (IKGoalToObjectMap* entry : ikEntries) {
        if (!entry) {
            continue;
        }
        entry->SetPositionWeightCurrent(active ? entry->PositionWeight : 0.0f);
        entry->SetRotationWeightCurrent(active ? entry->RotationWeight : 0.0f);
    }
}

void IKCharUpdater::SetIsLookAtActive(bool active) {
    isLookAtActive = active;
    if (!LookAtSettings.SmoothTransitions) {
        lookAtWeightCurrent = active ? 1.0f : 0.0f;
    }
}

void IKCharUpdater::SetIKActive(bool active) {
    SetIsIKActive(active);
}

void IKCharUpdater::SetLookAtActive(bool active) {
    SetIsLookAtActive(active);
    // Without an object the request is taken back, which without smoothing also puts the weight
    // back to 0.
    if (!LookObj) {
        SetIsLookAtActive(false);
    }
}

void IKCharUpdater::SetLookAtActive(bool active, engine::Transform* lookObj) {
    LookObj = lookObj;
    SetIsLookAtActive(active);
}

void IKCharUpdater::OnAfterAnimationIK(int /*layerIndex*/) {
    engine::Animator* target = animator.Get();
    if (!target) {
        target = GetComponent<engine::Animator>();
    }
    if (!target) {
        return;
    }
    // The largest weight change in this frame: a multiplier of 2 and a frame of 0.02 s give 0.04,
    // so going from 0 to 1 takes 25 such frames.
    const float step = engine::Time::DeltaTime() * IKGoalsSettings.SmoothSpeedMultiplier;
    for (IKGoalToObjectMap* entry : ikEntries) {
        // An entry with UpdateGoal off is passed over whole: its weights neither move nor reach
        // the animator.
        if (!entry || !entry->UpdateGoal) {
            continue;
        }
        const engine::IKGoal goal = entry->IKGoalType;
        if (isIKActive) {
            if (IKGoalsSettings.SmoothTransitions) {
                entry->SetPositionWeightCurrent(engine::MoveTowards(entry->PositionWeightCurrent(),
                                                                    entry->PositionWeight, step));
                entry->SetRotationWeightCurrent(engine::MoveTowards(entry->RotationWeightCurrent(),
                                                                    entry->RotationWeight, step));
            }
            target->SetIKPositionWeight(goal, entry->PositionWeightCurrent());
            target->SetIKRotationWeight(goal, entry->RotationWeightCurrent());
            // A goal without its object keeps its weights but has nowhere to reach.
            if (const engine::Transform* object = entry->GoalObjectTransform.Get()) {
                target->SetIKPosition(goal, object->Position());
                target->SetIKRotation(goal, object->Rotation());
            }
        } else {
            // Without smoothing SetIsIKActive has already put the weights to 0, so they are passed
            // on unchanged.
            if (IKGoalsSettings.SmoothTransitions) {
                entry->SetPositionWeightCurrent(
                    engine::MoveTowards(entry->PositionWeightCurrent(), 0.0f, step));
                entry->SetRotationWeightCurrent(
                    engine::MoveTowards(entry->RotationWeightCurrent(), 0.0f, step));
            }
            target->SetIKPositionWeight(goal, entry->PositionWeightCurrent());
            target->SetIKRotationWeight(goal, entry->RotationWeightCurrent());
        }
    }

    float lookTarget = 0.0f;
    if (isLookAtActive) {
        // Switched on through the property without an object to look at: nothing to look at.
        if (const engine::Transform* look = LookObj.Get()) {
            target->SetLookAtPosition(look->Position());
        } else {
            // Only the animator's weight is cleared. lookAtWeightCurrent keeps its value, so
            // smoothing goes on from there once an object is set.
            target->SetLookAtWeight(0.0f);
            return;
        }
        if (!LookAtSettings.SmoothTransitions) {
            target->SetLookAtWeight(lookAtWeightCurrent);
            return;
        }
        lookTarget = LookAtWeight;
    } else {
        if (!LookAtSettings.SmoothTransitions) {
            target->SetLookAtWeight(lookAtWeightCurrent);
            return;
        }
    }
    // lookTarget is still 0 when the look-at is off, so this one step serves both the fade toward
    // LookAtWeight and the fade out.
    lookAtWeightCurrent =
        engine::MoveTowards(lookAtWeightCurrent, lookTarget,
                            engine::Time::DeltaTime() * LookAtSettings.SmoothSpeedMultiplier);
    target->SetLookAtWeight(lookAtWeightCurrent);
}

}  // namespace Devavuzavez::GameplayComponents
