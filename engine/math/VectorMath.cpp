/*
 * Implements scalar, vector and quaternion helpers as free functions without shared mutable state.
 * The angle functions build on Repeat through DeltaAngle, and the vector overloads of MoveTowards
 * and ClampMagnitude share one template each. RotateTowards measures the arc with Angle and then
 * hands a fraction of it to SlerpUnclamped. Inputs too short to give a direction are caught before
 * a division, mostly by comparing with kEpsilon.
 */
#include "engine/math/VectorMath.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Lengths below this count as zero; code that compares squared lengths uses its square.
constexpr float kEpsilon = 1e-6f;
}

// min must not exceed max, as std::clamp is undefined otherwise.
float Clamp(float value, float min, float max) {
    return std::clamp(value, min, max);
}
int Clamp(int value, int min, int max) {
    return std::clamp(value, min, max);
}
float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}
float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

// The range may run downwards: from 10 to 0, the value 2.5 gives 0.75.
float InverseLerp(float from, float to, float value) {
    if (from == to) {
        return 0.0f;
    }
    return Clamp01((value - from) / (to - from));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target here prevents overshoot. A negative maxDelta fails this test and moves
    // current away from target.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float value, float length) {
    if (length <= 0.0f) {
        return 0.0f;
    }
    // floor rounds towards minus infinity, so negative values wrap upwards: -30 with length 360
    // gives 330. The clamp below absorbs rounding error at the ends.
    const float wrapped = value - std::floor(value / length) * length;
    return std::clamp(wrapped, 0.0f, length);
}

// Folds a wrap of twice the length into a triangle wave: 7 with length 5 gives 5 - |7 - 5| = 3.
float PingPong(float value, float length) {
    const float t = Repeat(value, length * 2.0f);
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // More than half a turn is shorter the other way: 10 to 350 wraps to 340 and becomes -20,
    // while exactly 180 stays positive.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns the caller's own target value rather than current + delta, which can differ by whole
    // turns: 350 to 10 with maxDelta 30 gives 10, not 370.
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

// The tolerance is absolute, so large values may need a larger one. A NaN on either side compares
// as false.
bool Approximately(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance;
}

glm::vec2 Lerp(const glm::vec2& from, const glm::vec2& to, float t) {
    return from + (to - from) * Clamp01(t);
}
glm::vec2 LerpUnclamped(const glm::vec2& from, const glm::vec2& to, float t) {
    return from + (to - from) * t;
}
glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t) {
    return from + (to - from) * Clamp01(t);
}
glm::vec3 LerpUnclamped(const glm::vec3& from, const glm::vec3& to, float t) {
    return from + (to - from) * t;
}

template <class V>
static V MoveTowardsImpl(const V& current, const V& target, float maxDistance) {
    const V delta = target - current;
    const float distance = glm::length(delta);
    // The second test avoids dividing by a near-zero distance when maxDistance is negative and the
    // first test cannot catch it.
    if (distance <= maxDistance || distance < kEpsilon) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistance) {
    return MoveTowardsImpl(current, target, maxDistance);
}
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    return MoveTowardsImpl(current, target, maxDistance);
}

template <class V>
static V ClampMagnitudeImpl(const V& vector, float maxLength) {
    const float length = glm::length(vector);
    if (length <= maxLength || length < kEpsilon) {
        return vector;
    }
    // Scaling keeps the direction: (3, 4) limited to 2.5 becomes (1.5, 2).
    return vector * (maxLength / length);
}

glm::vec3 ClampMagnitude(const glm::vec3& vector, float maxLength) {
    return ClampMagnitudeImpl(vector, maxLength);
}
glm::vec2 ClampMagnitude(const glm::vec2& vector, float maxLength) {
    return ClampMagnitudeImpl(vector, maxLength);
}

glm::vec3 SafeNormalize(const glm::vec3& vector) {
    const float length = glm::length(vector);
    return length < kEpsilon ? glm::vec3(0.0f) : vector / length;
}
glm::vec2 SafeNormalize(const glm::vec2& vector) {
    const float length = glm::length(vector);
    return length < kEpsilon ? glm::vec2(0.0f) : vector / length;
}

// Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (0, 2,
// 0) gives (0, 4, 0).
glm::vec3 Project(const glm::vec3& vector, const glm::vec3& onNormal) {
    const float squared = glm::dot(onNormal, onNormal);
    if (squared < kEpsilon * kEpsilon) {
        return glm::vec3(0.0f);
    }
    return onNormal * (glm::dot(vector, onNormal) / squared);
}

// A near-zero normal projects to zero, so the vector comes back unchanged.
glm::vec3 ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal) {
    return vector - Project(vector, planeNormal);
}

template <class V>
static float AngleImpl(const V& from, const V& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < kEpsilon * kEpsilon) {
        return 0.0f;
    }
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    return AngleImpl(from, to);
}
float Angle(const glm::vec2& from, const glm::vec2& to) {
    return AngleImpl(from, to);
}

// The axis only picks the sign; the size is the full angle between the vectors, not their angle as
// projected around the axis. When side is 0, as for opposite vectors, the result is positive.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float unsignedAngle = Angle(from, to);
    // With from = +z (forward), to = +x (right) and axis = +y the cross product is +y: a turn to
    // the right about up is positive.
    const float side = glm::dot(axis, glm::cross(from, to));
    return side < 0.0f ? -unsignedAngle : unsignedAngle;
}

float SignedAngle(const glm::vec2& from, const glm::vec2& to) {
    const float unsignedAngle = Angle(from, to);
    // This is the z component of the 3D cross product: (1, 0) to (0, 1) gives 1, hence +90.
    const float side = from.x * to.y - from.y * to.x;
    return side < 0.0f ? -unsignedAngle : unsignedAngle;
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same orientation, so the sign of the dot product is dropped. The dot is the
    // cosine of half the rotation angle, which is why the next line doubles it; angles under
    // roughly 0.16 degrees read as 0.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - kEpsilon ? 0.0f : glm::degrees(2.0f * std::acos(d));
}

glm::quat SlerpUnclamped(const glm::quat& from, const glm::quat& to, float t) {
    glm::quat end = to;
    float cosine = glm::dot(from, to);
    // Take the shorter of the two arcs that reach the same orientation.
    if (cosine < 0.0f) {
        end = -to;
        cosine = -cosine;
    }
    // Nearly equal rotations make the sine below approach zero, so they are blended linearly and
    // renormalized instead.
    if (cosine > 1.0f - 1e-6f) {
        return glm::normalize(glm::quat(glm::mix(from.w, end.w, t), glm::mix(from.x, end.x, t),
                                        glm::mix(from.y, end.y, t), glm::mix(from.z, end.z, t)));
    }
    const float angle = std::acos(cosine);
    const float s = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / s;
    const float wb = std::sin(t * angle) / s;
    return glm::normalize(from * wa + end * wb);
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Avoids a division by zero and snaps to the target once Angle reads 0.
    if (angle < 1e-4f) {
        return to;
    }
    // Turns the step into a fraction of the arc: 30 of 90 degrees gives t = 1/3. The cap at 1
    // prevents overshoot.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = SafeNormalize(from);
    const glm::vec3 b = SafeNormalize(to);
    // The exact comparison works because SafeNormalize returns an exact zero vector for short
    // input; the rotation is then the identity.
    if (glm::dot(a, a) == 0.0f || glm::dot(b, b) == 0.0f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::rotation(a, b);
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), SafeNormalize(axis));
}

}  // namespace engine
