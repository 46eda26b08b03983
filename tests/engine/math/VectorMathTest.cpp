/*
 * Pins down the conventions of the vector, angle, quaternion and scalar helpers: the sign of
 * angles, which calls clamp, and what degenerate input returns. Rotations are mostly checked by
 * turning a known axis and looking at where it lands, since a quaternion and its negation describe
 * the same turn. Angles are in degrees throughout.
 */
#include "engine/math/Euler.h"
#include "engine/math/VectorMath.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

const glm::vec3 kForward{0, 0, 1};
const glm::vec3 kRight{1, 0, 0};
const glm::vec3 kUp{0, 1, 0};

TEST(VectorMathTest, SignedAnglesFollowTheLeftHandedConvention) {
    // Turning from forward to right about up is a positive yaw, as EulerToQuat({0, 90, 0}).
    EXPECT_NEAR(engine::SignedAngle(kForward, kRight, kUp), 90.0f, kTolerance);
    EXPECT_NEAR(engine::SignedAngle(kRight, kForward, kUp), -90.0f, kTolerance);
    ExpectNear(engine::EulerToQuat({0, 90, 0}) * kForward, kRight);
    EXPECT_NEAR(engine::Angle(kForward, -kForward), 180.0f, kTolerance);
    // Length must not matter: (3, 0, 3) lies 45 degrees from the x axis whatever the scale of
    // either vector.
    EXPECT_NEAR(engine::Angle(glm::vec3(3, 0, 3), kRight * 7.0f), 45.0f, kTolerance);
    EXPECT_EQ(engine::Angle(glm::vec3(0.0f), kRight), 0.0f);
    // In 2D the positive direction is counter-clockwise, from x towards y.
    EXPECT_NEAR(engine::SignedAngle(glm::vec2(1, 0), glm::vec2(0, 1)), 90.0f, kTolerance);
}

TEST(VectorMathTest, RotateTowardsStepsAndStopsAtTheTarget) {
    const glm::quat from = engine::EulerToQuat({0, 0, 0});
    const glm::quat to = engine::EulerToQuat({0, 90, 0});
    const glm::quat step = engine::RotateTowards(from, to, 30.0f);
    EXPECT_NEAR(engine::Angle(from, step), 30.0f, 1e-2f);
    EXPECT_NEAR(engine::Angle(step, to), 60.0f, 1e-2f);
    EXPECT_NEAR(engine::Angle(engine::RotateTowards(from, to, 500.0f), to), 0.0f, 1e-2f);
    // Slerp takes the short way even when the target quaternion has the other sign.
    const glm::quat half = engine::Slerp(from, -to, 0.5f);
    // Half of the 90 degree turn points midway between forward and right. The long way round would
    // end at -135 degrees, facing (-1, 0, -1) instead.
    ExpectNear(half * kForward, glm::normalize(glm::vec3(1, 0, 1)));
    EXPECT_NEAR(engine::Angle(engine::Slerp(from, to, 3.0f), to), 0.0f, 1e-2f);
}

TEST(VectorMathTest, ScalarHelpers) {
    EXPECT_EQ(engine::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(engine::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(engine::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(engine::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(engine::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(engine::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal bounds would divide by zero, so the result is fixed at 0.
    EXPECT_EQ(engine::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_NEAR(engine::DeltaAngle(350.0f, 10.0f), 20.0f, kTolerance);
    EXPECT_NEAR(engine::DeltaAngle(10.0f, 350.0f), -20.0f, kTolerance);
    // The result is not wrapped back: 350 + 20 * 0.5 stays 360 and does not become 0.
    EXPECT_NEAR(engine::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, kTolerance);
    EXPECT_NEAR(engine::Repeat(-1.0f, 360.0f), 359.0f, kTolerance);
    // PingPong climbs to 2 and comes back down, so 3 reads as 4 - 3 = 1.
    EXPECT_NEAR(engine::PingPong(3.0f, 2.0f), 1.0f, kTolerance);
    EXPECT_EQ(engine::Clamp(5, 0, 3), 3);
    EXPECT_EQ(engine::Clamp01(-2.0f), 0.0f);
}

TEST(VectorMathTest, VectorHelpers) {
    ExpectNear(engine::MoveTowards(glm::vec3(0), glm::vec3(10, 0, 0), 4.0f), {4, 0, 0});
    ExpectNear(engine::MoveTowards(glm::vec3(0), glm::vec3(1, 0, 0), 4.0f), {1, 0, 0});
    // The normal has length 2 on purpose: the projection must divide by its squared length. The
    // dot product 8 / 4 = 2, times (0, 2, 0), gives (0, 4, 0), which leaves (3, 0, 5).
    ExpectNear(engine::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5});
    ExpectNear(engine::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    ExpectNear(engine::Project({3, 4, 5}, {0, 0, 0}), {0, 0, 0});
    ExpectNear(engine::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0});
    ExpectNear(engine::SafeNormalize(glm::vec3(0)), {0, 0, 0});
    ExpectNear(engine::FromToRotation(kForward, kUp) * kForward, kUp);
    // Opposite vectors have a zero cross product and so no unique axis. Any perpendicular half
    // turn is valid, so the check looks at the end direction and not at the quaternion.
    ExpectNear(engine::FromToRotation(kForward, -kForward) * kForward, -kForward);
    ExpectNear(engine::AngleAxis(90.0f, kUp) * kForward, kRight);
}

}  // namespace
