/*
 * Checks the direction and projection helpers and the launch calculation against values that can
 * be worked out by hand. The launch tests go from a start, a target, an apex height and a gravity
 * to a launch velocity and flight time, then sample the path to see that it really arrives.
 */
#include "game/util/KinematicEquations.h"
#include "game/util/MathUtil.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using Devavuzavez::Core::KinematicEquations;

// The two angles are added, in degrees, and zero points along +z: 30 + 60 = 90 gives +x, and 200 -
// 20 = 180 gives -z.
TEST(MathUtilTest, DirectionFromAngleTurnsFromForwardTowardsRight) {
    const glm::vec3 right = MathUtil::GetDirectionFromAngle(30.0f, 60.0f);
    EXPECT_NEAR(right.x, 1.0f, 1e-6f);
    EXPECT_NEAR(right.y, 0.0f, 1e-6f);
    EXPECT_NEAR(right.z, 0.0f, 1e-6f);
    EXPECT_EQ(MathUtil::GetDirectionFromAngle(0.0f, 0.0f), glm::vec3(0, 0, 1));
    const glm::vec3 back = MathUtil::GetDirectionFromAngle(200.0f, -20.0f);
    EXPECT_NEAR(back.z, -1.0f, 1e-6f);
}

// The dot product is divided by both lengths. For (1, 0, 1) and (0, 0, 4) that is 4 / (1.414 * 4)
// = 0.707. A zero vector has no direction and gives 0 instead of a division by zero.
TEST(MathUtilTest, ProjectionValueIsTheCosineWhateverTheLengths) {
    struct Case {
        glm::vec3 a, b;
        float expected;
    };
    const Case cases[] = {
        {{0, 0, 5}, {0, 0, 0.1f}, 1.0f},
        {{3, 0, 0}, {-7, 0, 0}, -1.0f},
        {{0, 0, 2}, {9, 0, 0}, 0.0f},
        {{0, 0, 0}, {1, 0, 0}, 0.0f},
        {{1, 0, 1}, {0, 0, 4}, std::sqrt(0.5f)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MathUtil::GetProjectionValue(c.a, c.b), c.expected, 1e-5f);
        // The same vectors in the plane, as 2D vectors.
        EXPECT_NEAR(MathUtil::GetProjectionValue(glm::vec2(c.a.x, c.a.z), glm::vec2(c.b.x, c.b.z)),
                    c.expected, 1e-5f);
    }
}

// Rising 5 against a gravity of 10 needs an upward speed of sqrt(2 * 10 * 5) = 10. That takes 1 s
// up and 1 s down, so covering 10 units in 2 s needs a sideways speed of 5.
TEST(KinematicEquationsTest, LaunchThroughTheApexReachesTheTarget) {
    const auto launch =
        KinematicEquations::CalculateLaunchData({0, 0, 0}, {10, 0, 0}, 5.0f, -10.0f);
    EXPECT_NEAR(launch.TimeToTarget(), 2.0f, 1e-5f);
    EXPECT_NEAR(launch.InitialVelocity().x, 5.0f, 1e-5f);
    EXPECT_NEAR(launch.InitialVelocity().y, 10.0f, 1e-5f);
    EXPECT_NEAR(launch.InitialVelocity().z, 0.0f, 1e-5f);
    EXPECT_EQ(launch.ToString(), "Initial velocity: (5.00, 10.00, 0.00) Time: 2");

    // A raised target off the axis: the path ends on it and peaks at the apex.
    const glm::vec3 origin{1, 2, 3};
    const glm::vec3 target{4, 5, 9};
    const auto up = KinematicEquations::CalculateLaunchData(origin, target, 6.0f, -9.81f);
    const auto points = KinematicEquations::GetPathPoints(up, origin, -9.81f, 200);
    // 200 steps give 201 points, since both ends are included.
    ASSERT_EQ(points.size(), 201u);
    EXPECT_EQ(points.front(), origin);
    EXPECT_NEAR(glm::length(points.back() - target), 0.0f, 1e-3f);
    float highest = -1e9f;
    for (const glm::vec3& p : points) {
        highest = std::max(highest, p.y);
    }
    // The apex is measured from the origin, not from the ground or the target: 2 + 6 = 8. The
    // tolerance allows for the peak falling between two samples.
    EXPECT_NEAR(highest, origin.y + 6.0f, 1e-2f);
}

TEST(KinematicEquationsTest, ImpossibleLaunchesAreNotANumber) {
    // An apex below the target, or gravity pulling up: no real launch exists.
    const auto low = KinematicEquations::CalculateLaunchData({0, 0, 0}, {5, 10, 0}, 2.0f, -10.0f);
    EXPECT_TRUE(std::isnan(low.TimeToTarget()));
    const auto up = KinematicEquations::CalculateLaunchData({0, 0, 0}, {5, 0, 0}, 2.0f, 10.0f);
    EXPECT_TRUE(std::isnan(up.InitialVelocity().y));
}

}  // namespace
