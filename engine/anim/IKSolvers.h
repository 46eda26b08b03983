#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstddef>

namespace engine {

class Transform;

// Bends a two-bone limb (upper, lower, end: thigh, shin, foot or upper arm, forearm, hand) so
// that the end reaches target as far as the bone lengths allow, weight 0..1 of the way from
// where it is. The bend stays in the plane the limb is already bent in; a straight limb bends
// towards bendHint (a world position, e.g. in front of the knee) when one is given.
void SolveTwoBone(Transform& upper, Transform& lower, Transform& end, const glm::vec3& target,
                  float weight, const glm::vec3* bendHint = nullptr);

// Both of the above on one limb at once (the end's rotation after the bend), from one read of
// its pose: what a solver running every frame wants. endRotation may be none.
void SolveLimb(Transform& upper, Transform& lower, Transform& end, const glm::vec3& target,
               float positionWeight, const glm::quat* endRotation, float rotationWeight,
               const glm::vec3* bendHint = nullptr);

// Turns the end bone towards a world rotation, weight 0..1 of the way.
void SolveEndRotation(Transform& end, const glm::quat& target, float weight);

// Turns a bone so that its forward (+z) axis points at target, weight 0..1 of the way, by at
// most maxDegrees from where it points now.
void SolveAim(Transform& bone, const glm::vec3& target, float weight, float maxDegrees = 75.0f);

// A look-at shared out along a chain (spine, chest, head): each bone in order aims as SolveAim
// would, after the ones before it have turned, carrying the bones below it along. The chain is
// read once rather than again after every turn. Bones may be null or weighted 0 (left alone);
// up to eight are turned.
struct AimLink {
    Transform* bone = nullptr;
    float weight = 0.0f;
};
void SolveAimChain(const AimLink* links, size_t count, const glm::vec3& target,
                   float maxDegrees = 75.0f);

// A look-at by the spine and chest, sharing bodyWeight half and half, then by the head with
// headWeight. Any of the bones may be null.
void SolveLookAt(Transform* spine, Transform* chest, Transform* head, const glm::vec3& target,
                 float bodyWeight, float headWeight, float maxDegrees = 75.0f);

}  // namespace engine
