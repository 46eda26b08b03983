#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <array>
#include <vector>

namespace engine {

// A full-body solver for a biped: each limb's two bones reach for a target object, and the
// spine and head turn towards a look-at target. Its overall weight scales every goal, so that
// blending it from 0 to 1 fades the whole solve in.
//
//   auto& ik = body.AddComponent<BipedIK>();
//   ik.references.limbs[0] = {leftThigh, leftShin, leftFoot};
//   ik.Goal(IKGoal::LeftFoot).target = leftPedal;
//   ik.SetWeight(1.0f);
//
// With an Animator on the same object it solves right after the animator's IK pass; alone,
// in AfterUpdate. Each frame first puts its bones back to the rotations they had at Start, so
// that bones no clip animates do not keep the last frame's bend. Bones that animator poses
// again anyway are left to it: until AfterUpdate they keep the pose last drawn.
class BipedIK : public Component, public PostAnimationSolver {
public:
    struct References {
        Handle<Transform> pelvis;
        Handle<Transform> spine;
        Handle<Transform> chest;
        Handle<Transform> head;
        std::array<HumanoidRig::Limb, 4> limbs;  // by IKGoal
    };
    struct LimbGoal {
        Handle<Transform> target;
        float positionWeight = 1.0f;
        float rotationWeight = 0.0f;
        // Where the knee or elbow points when the limb is straight; optional.
        Handle<Transform> bendGoal;
    };

    References references;
    std::array<LimbGoal, 4> goals;
    Handle<Transform> lookAtTarget;
    float lookAtWeight = 0.0f;
    float lookAtBodyWeight = 0.5f;  // of the turn, how much the spine and chest take
    float lookAtHeadWeight = 1.0f;
    float lookAtMaxAngle = 70.0f;
    bool fixTransforms = true;

    LimbGoal& Goal(IKGoal goal) { return goals[static_cast<size_t>(goal)]; }
    float Weight() const { return m_weight; }
    void SetWeight(float weight);

    // Solves once, now.
    void Solve();

    void Start() override;
    void Update() override;
    void AfterUpdate() override;
    void SolveAfterAnimation() override { Solve(); }

private:
    void CaptureDefaults();

    bool RefreshPosedBones();

    struct Default {
        Handle<Transform> transform;
        glm::quat rotation{1, 0, 0, 0};
        bool posedByAnimator = false;
    };
    std::vector<Default> m_defaults;
    Handle<Animator> m_animator;
    // The animator binding that posedByAnimator was worked out for.
    Handle<Animator> m_posedBy;
    uint32_t m_posedBindCount = 0;
    bool m_captured = false;
    float m_weight = 1.0f;
};

}  // namespace engine
