/*
 * Checks the geometry of a path drawn through points: its length, the position and direction at a
 * distance along it, and the distance nearest to a given point. Expected values come from shapes
 * with known answers, namely straight lines and circle arcs about the origin. Further tests move
 * the parent object, edit the points and feed in too few or repeated points. Distances are in
 * world units throughout, so a parent's scale changes the length of the path.
 */
#include "engine/spline/Spline.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace {

using engine::SplinePath;

// Spaces the points evenly by angle in the xz plane, from +z towards +x. Arc(10, 90, 9) steps by
// 11.25 degrees from (0, 0, 10) to (10, 0, 0). It needs at least two points, because the angle is
// divided by points - 1.
std::vector<glm::vec3> Arc(float radius, float degrees, int points) {
    std::vector<glm::vec3> result;
    for (int i = 0; i < points; ++i) {
        const float a = glm::radians(degrees) * static_cast<float>(i) / (points - 1);
        result.push_back({radius * std::sin(a), 0.0f, radius * std::cos(a)});
    }
    return result;
}

// Compares the distance between the two points with the tolerance, not each component on its own,
// and prints the actual point on failure.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

class SplinePathTest : public TestWorld {
protected:
    // Every call makes a new object, so one test can hold several paths side by side. A parent
    // lets the test move the path from outside.
    SplinePath& MakePath(std::vector<glm::vec3> points, engine::Transform* parent = nullptr) {
        auto& path = Make("Path", parent).AddComponent<SplinePath>();
        path.SetPoints(std::move(points));
        return path;
    }
};

struct ArcCase {
    float radius;
    float degrees;
    int points;
};

TEST_F(SplinePathTest, CircleArcLengthIsWithinATenthOfAPercent) {
    const ArcCase cases[] = {{10.0f, 90.0f, 9}, {20.0f, 180.0f, 17}, {50.0f, 30.0f, 5}};
    for (const ArcCase& c : cases) {
        const SplinePath& path = MakePath(Arc(c.radius, c.degrees, c.points));
        const float expected = c.radius * glm::radians(c.degrees);
        // The curve only passes through the points, so its length is close to radius times angle
        // but not equal. For 10 and 90 degrees that is 15.708, with 0.0157 allowed.
        EXPECT_NEAR(path.Length(), expected, expected * 0.001f)
            << c.radius << " m, " << c.degrees << " degrees";
    }
}

TEST_F(SplinePathTest, PointsAlongAnArcStayOnTheCircleAndFaceAlongIt) {
    const SplinePath& path = MakePath(Arc(10.0f, 90.0f, 9));
    const float length = path.Length();
    for (int i = 0; i <= 8; ++i) {
        const float d = length * static_cast<float>(i) / 8.0f;
        const engine::SplineSample sample = path.Evaluate(d);
        EXPECT_NEAR(glm::length(sample.position), 10.0f, 0.01f) << d;
        // On a circle about the origin the tangent is perpendicular to the radius.
        EXPECT_NEAR(glm::dot(sample.direction, sample.position) / 10.0f, 0.0f, 0.02f) << d;
        ExpectNear(sample.up, {0, 1, 0}, 1e-4f);
    }
    // Half way along is the 45 degree point, by symmetry.
    const float h = 10.0f * std::sqrt(0.5f);
    ExpectNear(path.PositionAt(length / 2.0f), {h, 0, h}, 0.01f);
    // Distances outside the path are clamped to its ends and do not extend the curve.
    ExpectNear(path.PositionAt(-5.0f), {0, 0, 10}, 1e-4f);
    ExpectNear(path.PositionAt(length + 5.0f), {10, 0, 0}, 1e-4f);
    ExpectNear(path.DirectionAt(length), {0, 0, -1}, 0.05f);
}

TEST_F(SplinePathTest, StraightPathIsMeasuredExactly) {
    // The gaps of 10, 20 and 70 are uneven on purpose. Distance 64 lies 34 units into the last
    // one, so treating every segment as equally long would give a wrong position.
    const SplinePath& path = MakePath({{0, 0, 0}, {0, 0, 10}, {0, 0, 30}, {0, 0, 100}});
    EXPECT_NEAR(path.Length(), 100.0f, 1e-3f);
    for (float d : {0.0f, 5.0f, 12.5f, 64.0f, 100.0f}) {
        ExpectNear(path.PositionAt(d), {0, 0, d}, 1e-3f);
        ExpectNear(path.DirectionAt(d), {0, 0, 1}, 1e-4f);
    }
    // The offset sideways and upwards drops out, leaving the z value. Points before the start or
    // past the end project onto the nearer end.
    EXPECT_NEAR(path.Project({3.0f, 1.0f, 42.0f}), 42.0f, 1e-3f);
    EXPECT_NEAR(path.Project({0.0f, 0.0f, -20.0f}), 0.0f, 1e-4f);
    EXPECT_NEAR(path.Project({0.0f, 0.0f, 500.0f}), 100.0f, 1e-3f);
}

TEST_F(SplinePathTest, PathMovesTurnsAndScalesWithItsObject) {
    auto& level = Make("Level");
    SplinePath& path = MakePath({{0, 0, 0}, {0, 0, 10}}, &level.GetTransform());
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
    level.GetTransform().SetPosition({5, 0, 100});
    // A yaw of 90 degrees turns the path's +z into world +x, so 4 units along is (5 + 4, 0, 100).
    // The parent changes after the path was measured, and no MarkDirty is called.
    level.GetTransform().SetEulerAngles({0, 90, 0});
    ExpectNear(path.PositionAt(4.0f), {9, 0, 100}, 1e-4f);
    ExpectNear(path.DirectionAt(4.0f), {1, 0, 0}, 1e-4f);
    EXPECT_NEAR(path.Project({7.0f, 3.0f, 90.0f}), 2.0f, 1e-3f);
    level.GetTransform().SetLocalScale(glm::vec3(2.0f));
    EXPECT_NEAR(path.Length(), 20.0f, 1e-3f);
    // The length has doubled, but 4 still means 4 world units, so the position is the same as
    // before the scaling.
    ExpectNear(path.PositionAt(4.0f), {9, 0, 100}, 1e-3f);
}

TEST_F(SplinePathTest, ProjectFindsTheNearestPointOnACurve) {
    const SplinePath& path = MakePath(Arc(10.0f, 90.0f, 9));
    // A point outside the circle at 30 degrees projects onto the 30 degree point.
    const float a = glm::radians(30.0f);
    const glm::vec3 outside{14.0f * std::sin(a), 2.0f, 14.0f * std::cos(a)};
    // The arc starts at angle 0, so the distance to the 30 degree point is 10 * a, about 5.24. The
    // extra radius and the height of 2 must not shift it.
    EXPECT_NEAR(path.Project(outside), 10.0f * a, 0.02f);
    // Projecting a point of the path gives back its distance.
    EXPECT_NEAR(path.Project(path.PositionAt(11.0f)), 11.0f, 1e-3f);
}

TEST_F(SplinePathTest, EditedPointsRebuildTheCurve) {
    SplinePath& path = MakePath({{0, 0, 0}, {0, 0, 10}});
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
    path.AddPoint({0, 0, 20});
    EXPECT_NEAR(path.Length(), 20.0f, 1e-3f);
    // Writing to points directly bypasses the setters, so MarkDirty has to follow before the new
    // length of 40 is seen. AddPoint above needs no such call.
    path.points[2] = {0, 0, 40};
    path.MarkDirty();
    EXPECT_NEAR(path.Length(), 40.0f, 1e-2f);
    path.SetPoint(9, {1, 1, 1});  // out of range: ignored
    EXPECT_NEAR(path.Length(), 40.0f, 1e-2f);
}

TEST_F(SplinePathTest, DegeneratePathsStayFinite) {
    auto& holder = Make("Empty");
    holder.GetTransform().SetPosition({1, 2, 3});
    const SplinePath& empty = holder.AddComponent<SplinePath>();
    EXPECT_EQ(empty.Length(), 0.0f);
    // With no points, the position of the object itself is the answer for any distance.
    ExpectNear(empty.PositionAt(5.0f), {1, 2, 3}, 1e-6f);
    EXPECT_EQ(empty.Project({9, 9, 9}), 0.0f);

    const SplinePath& single = MakePath({{4, 0, 0}});
    EXPECT_EQ(single.Length(), 0.0f);
    ExpectNear(single.PositionAt(1.0f), {4, 0, 0}, 1e-6f);

    // Doubled points give segments of zero length, where dividing by the length would yield NaN.
    // Only the 5 units between the two pairs count.
    const SplinePath& repeated = MakePath({{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}});
    EXPECT_NEAR(repeated.Length(), 5.0f, 1e-4f);
    const glm::vec3 mid = repeated.PositionAt(2.5f);
    EXPECT_TRUE(std::isfinite(mid.x) && std::isfinite(mid.y) && std::isfinite(mid.z));

    // A path going straight up still has a frame.
    const SplinePath& up = MakePath({{0, 0, 0}, {0, 10, 0}});
    const engine::SplineSample sample = up.Evaluate(5.0f);
    ExpectNear(sample.direction, {0, 1, 0}, 1e-4f);
    // The direction is parallel to world up here, so up has to come from another axis. Any unit
    // vector perpendicular to the path will do.
    EXPECT_NEAR(glm::dot(sample.up, sample.direction), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(sample.up), 1.0f, 1e-4f);
}

}  // namespace
