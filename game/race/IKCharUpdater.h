#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <array>

namespace Devavuzavez::GameplayComponents {

// One humanoid IK goal driven from an object's world position and rotation.
class IKGoalToObjectMap {
public:
    bool UpdateGoal = false;
    engine::IKGoal IKGoalType = engine::IKGoal::LeftFoot;
    engine::Handle<engine::Transform> GoalObjectTransform;
    float PositionWeight = 1.0f;  // 0..1
    float RotationWeight = 1.0f;  // 0..1

    float PositionWeightCurrent() const { return positionWeightCurrent; }
    void SetPositionWeightCurrent(float weight) { positionWeightCurrent = weight; }
    float RotationWeightCurrent() const { return rotationWeightCurrent; }
    void SetRotationWeightCurrent(float weight) { rotationWeightCurrent = weight; }

private:
    float positionWeightCurrent = 0.0f;
    float rotationWeightCurrent = 0.0f;
};

class IKUpdaterSettingsBlock {
public:
    bool IsActiveOnEnable = false;
    bool SmoothTransitions = false;
    float SmoothSpeedMultiplier = 1.0f;  // weight units per second
};

// Drives a humanoid's IK goals (feet, hands) and its look-at from target objects, with
// optional smooth blending, during the IK pass of the animator on the same object.
class IKCharUpdater : public engine::Component, public engine::AnimatorIKListener {
public:
    // General
    engine::Handle<engine::Animator> animator;
    // IKGoals
    IKUpdaterSettingsBlock IKGoalsSettings;
    IKGoalToObjectMap leftFoot;
    IKGoalToObjectMap rightFoot;
    IKGoalToObjectMap leftHand;
    IKGoalToObjectMap rightHand;
    // LookAt
    IKUpdaterSettingsBlock LookAtSettings;
    float LookAtWeight = 1.0f;  // 0..1
    engine::Handle<engine::Transform> LookObj;

    IKCharUpdater();

    IKGoalToObjectMap& LeftFoot() { return leftFoot; }
    IKGoalToObjectMap& RightFoot() { return rightFoot; }
    IKGoalToObjectMap& LeftHand() { return leftHand; }
    IKGoalToObjectMap& RightHand() { return rightHand; }

    bool IsIKActive() const { return isIKActive; }
    void SetIsIKActive(bool active);
    bool IsLookAtActive() const { return isLookAtActive; }
    void SetIsLookAtActive(bool active);
    float LookAtWeightCurrent() const { return lookAtWeightCurrent; }

    void SetIKActive(bool active);
    void SetLookAtActive(bool active);
    void SetLookAtActive(bool active, engine::Transform* lookObj);

    void OnAfterAnimationIK(int layerIndex) override;

protected:
    void OnEnable() override;

private:
    std::array<IKGoalToObjectMap*, 4> ikEntries{};
    bool isIKActive = false;
    bool isLookAtActive = false;
    float lookAtWeightCurrent = 0.0f;
};

}  // namespace Devavuzavez::GameplayComponents
