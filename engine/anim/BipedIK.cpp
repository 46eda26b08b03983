#include "engine/anim/BipedIK.h"

#include "engine/anim/IKSolvers.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

void BipedIK::SetWeight(float weight) {
    m_weight = std::clamp(weight, 0.0f, 1.0f);
}

void BipedIK::CaptureDefaults() {
    m_captured = true;
    m_defaults.clear();
    m_posedBy = nullptr;
    auto add = [this](const Handle<Transform>& handle) {
        if (Transform* transform = handle.Get()) {
            m_defaults.push_back({transform, transform->LocalRotation()});
        }
    };
    add(references.spine);
    add(references.chest);
    add(references.head);
    for (const HumanoidRig::Limb& limb : references.limbs) {
        add(limb.upper);
        add(limb.lower);
        add(limb.end);
    }
}

void BipedIK::Start() {
    CaptureDefaults();
    m_animator = GetComponent<Animator>();
}

void BipedIK::Update() {
    if (!fixTransforms || !m_captured) {
        return;
    }
    const bool animated = RefreshPosedBones();
    for (const Default& entry : m_defaults) {
        if (animated && entry.posedByAnimator) {
            continue;
        }
        // A bone already at rest is left unmarked, sparing its subtree a recompute.
        Transform* transform = entry.transform.Get();
        if (transform && transform->LocalRotation() != entry.rotation) {
            transform->SetLocalRotation(entry.rotation);
        }
    }
}

// Whether the animator beside this solver poses the body this frame; if so, which of the
// bones it sets again, worked out once per binding of it.
bool BipedIK::RefreshPosedBones() {
    const Animator* animator = m_animator.Get();
    if (!animator || !animator->IsLive()) {
        return false;
    }
    if (m_posedBy.Get() != animator || m_posedBindCount != animator->BindCount()) {
        m_posedBy = m_animator;
        m_posedBindCount = animator->BindCount();
        for (Default& entry : m_defaults) {
            const Transform* transform = entry.transform.Get();
            entry.posedByAnimator = transform && animator->PosesRotation(*transform);
        }
    }
    return true;
}

void BipedIK::AfterUpdate() {
    Animator* animator = m_animator.Get();
    if (!animator || !animator->IsLive()) {
        Solve();
    }
}

void BipedIK::Solve() {
    if (!m_captured) {
        CaptureDefaults();
    }
    if (m_weight <= 0.0f) {
        return;
    }
    // The spine first: it carries the arms, whose goals are solved after it.
    if (Transform* target = lookAtTarget.Get(); target && lookAtWeight > 0.0f) {
        const glm::vec3 point = target->Position();
        SolveLookAt(references.spine.Get(), references.chest.Get(), references.head.Get(), point,
                    m_weight * lookAtWeight * lookAtBodyWeight,
                    m_weight * lookAtWeight * lookAtHeadWeight, lookAtMaxAngle);
    }
    for (size_t g = 0; g < goals.size(); ++g) {
        const LimbGoal& goal = goals[g];
        const HumanoidRig::Limb& limb = references.limbs[g];
        Transform* target = goal.target.Get();
        Transform* upper = limb.upper.Get();
        Transform* lower = limb.lower.Get();
        Transform* end = limb.end.Get();
        if (!target || !upper || !lower || !end) {
            continue;
        }
        glm::vec3 hint(0.0f);
        const Transform* bend = goal.bendGoal.Get();
        if (bend) {
            hint = bend->Position();
        }
        // A target's rotation costs its whole chain above; only read it when it is used.
        const float rotationWeight = m_weight * goal.rotationWeight;
        glm::quat rotation(1, 0, 0, 0);
        if (rotationWeight > 0.0f) {
            rotation = target->Rotation();
        }
        SolveLimb(*upper, *lower, *end, target->Position(), m_weight * goal.positionWeight,
                  rotationWeight > 0.0f ? &rotation : nullptr, rotationWeight,
                  bend ? &hint : nullptr);
    }
}

}  // namespace engine
