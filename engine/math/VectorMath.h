#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Scalar helpers. Angles are in degrees throughout.
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float from, float to, float t);  // t clamped to [0, 1]
float LerpUnclamped(float from, float to, float t);
// Where value lies between from and to, clamped to [0, 1]; 0 when from equals to.
float InverseLerp(float from, float to, float value);
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference from current to target, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
// value wrapped into [0, length).
float Repeat(float value, float length);
float PingPong(float value, float length);
// Hermite smoothing between from and to with t clamped to [0, 1].
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b, float tolerance = 1e-5f);

// Vectors.
glm::vec2 Lerp(const glm::vec2& from, const glm::vec2& to, float t);
glm::vec2 LerpUnclamped(const glm::vec2& from, const glm::vec2& to, float t);
glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t);
glm::vec3 LerpUnclamped(const glm::vec3& from, const glm::vec3& to, float t);
glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistance);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
glm::vec3 ClampMagnitude(const glm::vec3& vector, float maxLength);
glm::vec2 ClampMagnitude(const glm::vec2& vector, float maxLength);
// The unit vector, or zero for a (near) zero vector, where glm would give NaN.
glm::vec3 SafeNormalize(const glm::vec3& vector);
glm::vec2 SafeNormalize(const glm::vec2& vector);
// The part of vector along onNormal (zero for a zero normal).
glm::vec3 Project(const glm::vec3& vector, const glm::vec3& onNormal);
// The vector with its part along planeNormal removed.
glm::vec3 ProjectOnPlane(const glm::vec3& vector, const glm::vec3& planeNormal);

// Unsigned angle between two directions, in [0, 180]; 0 if either is zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
float Angle(const glm::vec2& from, const glm::vec2& to);
// Signed angle from from to to about axis: positive when turning clockwise seen from the
// tip of axis looking down it (left-handed: +y axis turns +z towards +x), in [-180, 180].
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
// 2D: positive counter-clockwise (x right, y up), in [-180, 180].
float SignedAngle(const glm::vec2& from, const glm::vec2& to);

// Rotations.
float Angle(const glm::quat& a, const glm::quat& b);
// Spherical blend along the shortest arc; Slerp clamps t to [0, 1].
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t);
glm::quat SlerpUnclamped(const glm::quat& from, const glm::quat& to, float t);
// from turned towards to by at most maxDegrees (negative moves away, up to the opposite).
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// The rotation that turns direction from onto direction to along the shortest arc.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

}  // namespace engine
