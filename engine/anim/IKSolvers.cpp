#include "engine/anim/IKSolvers.h"

#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-5f;

// Any unit vector perpendicular to axis.
glm::vec3 AnyPerpendicular(const glm::vec3& axis) {
    const glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, other));
}

// The part of v perpendicular to unit axis, normalised; zero when there is none.
glm::vec3 Perpendicular(const glm::vec3& v, const glm::vec3& axis) {
    const glm::vec3 rest = v - axis * glm::dot(v, axis);
    const float length = glm::length(rest);
    return length > kEpsilon ? rest / length : glm::vec3(0.0f);
}

}  // namespace

namespace {

// Gives a bone a world rotation through its local one, from the parent's rotation as it is.
// World rotations are unit quaternions: the conjugate is the inverse, without a division.
void SetWorldRotation(Transform& bone, const glm::quat& world, const glm::quat& parentWorld) {
    bone.SetLocalRotation(glm::conjugate(parentWorld) * world);
}

// The same, leaving the bone holding the world rotation it is given: for bones whose
// rotation is read again before anything above them moves (a spine under the arms solved
// after it, a look-at solved twice a frame). Bones nobody reads again are better left to
// compose theirs lazily, should anyone ask.
void SetKeptWorldRotation(Transform& bone, const glm::quat& world, const glm::quat& parentWorld) {
    bone.SetLocalRotation(glm::conjugate(parentWorld) * world, world);
}

// The shortest turn taking the direction of from onto that of to, given the product of their
// lengths (which the limb solve knows from its bone lengths) rather than normalising each: it
// runs twice per limb every frame.
glm::quat TurnBetween(const glm::vec3& from, const glm::vec3& to, float lengths) {
    const float w = lengths + glm::dot(from, to);
    if (w <= kEpsilon * lengths) {
        // Opposite (any axis at right angles will do) or no direction at all.
        return FromToRotation(from, to);
    }
    return glm::normalize(glm::quat(w, glm::cross(from, to)));
}

glm::quat ParentRotation(const Transform& bone) {
    const Transform* parent = bone.Parent();
    return parent ? parent->Rotation() : glm::quat(1, 0, 0, 0);
}

}  // namespace

void SolveLimb(Transform& upper, Transform& lower, Transform& end, const glm::vec3& target,
               float positionWeight, const glm::quat* endRotation, float rotationWeight,
               const glm::vec3* bendHint) {
    positionWeight = std::clamp(positionWeight, 0.0f, 1.0f);
    rotationWeight = endRotation ? std::clamp(rotationWeight, 0.0f, 1.0f) : 0.0f;
    if (positionWeight <= 0.0f && rotationWeight <= 0.0f) {
        return;
    }
    // One read of the limb; the new pose follows from it, since turning a bone about its own
    // origin carries its children rigidly. Writing local rotations spares recomputing the
    // chain between the steps.
    const glm::vec3 a = upper.Position();
    const glm::vec3 b = lower.Position();
    const glm::vec3 c = end.Position();
    const glm::quat upperWorld = upper.Rotation();
    const glm::quat lowerWorld = lower.Rotation();
    // The end's own rotation only matters when it is turned towards one.
    const glm::quat endWorld = rotationWeight > 0.0f ? end.Rotation() : glm::quat(1, 0, 0, 0);
    glm::quat upperTurn(1, 0, 0, 0);
    glm::quat lowerTurn(1, 0, 0, 0);
    bool bent = false;
    const glm::vec3 goal = c + (target - c) * positionWeight;
    const float upperLength = glm::length(b - a);
    const float lowerLength = glm::length(c - b);
    const glm::vec3 toGoal = goal - a;
    float distance = glm::length(toGoal);
    if (positionWeight > 0.0f && upperLength >= kEpsilon && lowerLength >= kEpsilon &&
        distance >= kEpsilon) {
        const glm::vec3 direction = toGoal / distance;
        // Out of reach the limb straightens towards the goal; too close it folds as far as it
        // can.
        distance = std::clamp(distance, std::abs(upperLength - lowerLength) + kEpsilon,
                              upperLength + lowerLength - kEpsilon);

        glm::vec3 bend = Perpendicular(b - a, direction);
        if (bendHint) {
            const glm::vec3 hinted = Perpendicular(*bendHint - a, direction);
            if (glm::dot(bend, bend) == 0.0f || glm::dot(hinted, bend) < 0.0f) {
                bend = hinted;
            }
        }
        if (glm::dot(bend, bend) == 0.0f) {
            bend = AnyPerpendicular(direction);
        }

        const float cosine = std::clamp(
            (upperLength * upperLength + distance * distance - lowerLength * lowerLength) /
                (2.0f * upperLength * distance),
            -1.0f, 1.0f);
        const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
        const glm::vec3 joint =
            a + direction * (upperLength * cosine) + bend * (upperLength * sine);

        // Both turns keep their bone's length: from and to are each as long as the bone.
        upperTurn = TurnBetween(b - a, joint - a, upperLength * upperLength);
        const glm::vec3 endNow = a + upperTurn * (c - a);
        const glm::vec3 reach = a + direction * distance;
        lowerTurn = TurnBetween(endNow - joint, reach - joint, lowerLength * lowerLength);
        bent = true;
    }
    const glm::quat upperNew = glm::normalize(upperTurn * upperWorld);
    const glm::quat lowerNew = glm::normalize(lowerTurn * upperTurn * lowerWorld);
    if (bent) {
        SetWorldRotation(upper, upperNew, ParentRotation(upper));
        SetWorldRotation(lower, lowerNew, upperNew);
    }
    if (rotationWeight > 0.0f) {
        const glm::quat endNow = glm::normalize(lowerTurn * upperTurn * endWorld);
        SetWorldRotation(end, Slerp(endNow, *endRotation, rotationWeight), lowerNew);
    }
}

void SolveTwoBone(Transform& upper, Transform& lower, Transform& end, const glm::vec3& target,
                  float weight, const glm::vec3* bendHint) {
    SolveLimb(upper, lower, end, target, weight, nullptr, 0.0f, bendHint);
}

void SolveEndRotation(Transform& end, const glm::quat& target, float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0.0f) {
        return;
    }
    end.SetRotation(Slerp(end.Rotation(), target, weight));
}

namespace {

// The turn SolveAim gives a bone pointing along unit forward: towards unit direction, by at
// most maxDegrees, weight of the way. About one axis from the start, so that its fraction is
// the same axis at a fraction of the angle: one arc cosine and one sine and cosine, where
// turning towards and blending as general rotations would take several of each.
glm::quat AimTurn(const glm::vec3& forward, const glm::vec3& direction, float weight,
                  float maxDegrees) {
    const glm::vec3 axis = glm::cross(forward, direction);
    const float sine = glm::length(axis);
    const float cosine = glm::dot(forward, direction);
    if (sine < 1e-6f) {
        if (cosine > 0.0f) {
            return glm::quat(1, 0, 0, 0);  // already on target
        }
        // Straight behind: any axis at right angles, as the general rotations choose it.
        const glm::quat full = FromToRotation(forward, direction);
        const glm::quat turn = RotateTowards(glm::quat(1, 0, 0, 0), full, maxDegrees);
        return Slerp(glm::quat(1, 0, 0, 0), turn, weight);
    }
    const float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    const float half = 0.5f * weight * std::min(angle, glm::radians(std::max(maxDegrees, 0.0f)));
    return glm::quat(std::cos(half), axis * (std::sin(half) / sine));
}

}  // namespace

void SolveAim(Transform& bone, const glm::vec3& target, float weight, float maxDegrees) {
    const AimLink link{&bone, weight};
    SolveAimChain(&link, 1, target, maxDegrees);
}

void SolveAimChain(const AimLink* links, size_t count, const glm::vec3& target, float maxDegrees) {
    constexpr size_t kMaxLinks = 8;
    struct Pose {
        Transform* bone;
        float weight;
        glm::vec3 position;
        glm::quat rotation;
        glm::quat parentRotation;
    };
    std::array<Pose, kMaxLinks> poses;
    size_t n = 0;
    for (size_t i = 0; i < count && n < kMaxLinks; ++i) {
        const float weight = std::clamp(links[i].weight, 0.0f, 1.0f);
        if (links[i].bone && weight > 0.0f) {
            Transform& bone = *links[i].bone;
            poses[n++] = {&bone, weight, bone.Position(), bone.Rotation(), ParentRotation(bone)};
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Pose& pose = poses[i];
        const glm::vec3 toTarget = target - pose.position;
        const float distanceSquared = glm::dot(toTarget, toTarget);
        if (distanceSquared < kEpsilon * kEpsilon) {
            continue;
        }
        const glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
        const glm::quat turn =
            AimTurn(forward, toTarget / std::sqrt(distanceSquared), pose.weight, maxDegrees);
        const glm::quat turned = glm::normalize(turn * pose.rotation);
        SetKeptWorldRotation(*pose.bone, turned, pose.parentRotation);
        // The turn is about the bone's own origin: what hangs below it swings rigidly.
        for (size_t j = i + 1; j < n; ++j) {
            Pose& later = poses[j];
            if (later.bone == pose.bone) {
                later.rotation = turned;
            } else if (later.bone->IsChildOf(*pose.bone)) {
                later.position = pose.position + turn * (later.position - pose.position);
                later.rotation = glm::normalize(turn * later.rotation);
                later.parentRotation = glm::normalize(turn * later.parentRotation);
            }
        }
    }
}

void SolveLookAt(Transform* spine, Transform* chest, Transform* head, const glm::vec3& target,
                 float bodyWeight, float headWeight, float maxDegrees) {
    const std::array<AimLink, 3> chain{
        {{spine, bodyWeight * 0.5f}, {chest, bodyWeight * 0.5f}, {head, headWeight}}};
    SolveAimChain(chain.data(), chain.size(), target, maxDegrees);
}

}  // namespace engine
