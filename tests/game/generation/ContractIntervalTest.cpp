/*
 * Checks how an interval finds the beginning and ending of a level piece and measures between
 * them. The points are looked up among the pivot's children by name, and a point that is not found
 * falls back to the pivot. Points passed in explicitly are kept only when both are given;
 * otherwise Initialize looks both up again. Distances come from world positions, so the rotation
 * and place of the piece count.
 */
#include "game/generation/DoublePointInterval.h"
#include "game/generation/DoublePointIntervalComponent.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

using Devavuzavez::Core::DoublePointInterval;

namespace {

class IntervalTest : public TestWorld {
protected:
    engine::Transform& Piece() { return Make("Piece").GetTransform(); }
    // The position is local to the parent, so a test can move or turn the pivot and have its
    // points follow.
    engine::Transform& Child(engine::Transform& parent, const char* name, glm::vec3 at) {
        engine::Transform& child = Make(name, &parent).GetTransform();
        child.SetLocalPosition(at);
        return child;
    }
};

// A child name together with whether it should be taken as the beginning or the ending. With both
// false, the name must match neither.
struct NameCase {
    const char* name;
    bool beginning;
    bool ending;
};

// The whole trimmed name has to match, so "Starting", "the end" and "Begin" find nothing although
// they contain or resemble accepted names.
TEST_F(IntervalTest, ChildNamesAreTrimmedAndComparedWithoutCase) {
    const NameCase cases[] = {
        {"Beginning", true, false}, {"  start ", true, false},  {"BEGINNING", true, false},
        {"Start", true, false},     {"Ending", false, true},    {"\tend\n", false, true},
        {"END", false, true},       {"Starting", false, false}, {"the end", false, false},
        {"Begin", false, false},    {"", false, false},
    };
    for (const NameCase& c : cases) {
        // A fresh pivot for each case, so children from earlier cases cannot match.
        engine::Transform& pivot = Piece();
        engine::Transform& child = Child(pivot, c.name, {0, 0, 5});
        DoublePointInterval interval(&pivot);
        EXPECT_EQ(interval.Beginning.Get() == &child, c.beginning) << '"' << c.name << '"';
        EXPECT_EQ(interval.Ending.Get() == &child, c.ending) << '"' << c.name << '"';
        // A point not found falls back to the pivot.
        if (!c.beginning) {
            EXPECT_EQ(interval.Beginning.Get(), &pivot) << '"' << c.name << '"';
        }
        if (!c.ending) {
            EXPECT_EQ(interval.Ending.Get(), &pivot) << '"' << c.name << '"';
        }
    }
}

TEST_F(IntervalTest, PieceWithoutPointsHasBothAtItsRootAndNoLength) {
    engine::Transform& pivot = Piece();
    pivot.SetPosition({3, 0, 7});
    // The child lies 10 ahead but has no accepted name, so it adds nothing to the length.
    Child(pivot, "Body", {0, 0, 10});
    DoublePointInterval interval(&pivot);
    EXPECT_EQ(interval.Beginning.Get(), &pivot);
    EXPECT_EQ(interval.Ending.Get(), &pivot);
    EXPECT_FLOAT_EQ(interval.Distance(), 0.0f);
}

TEST_F(IntervalTest, LaterMatchingChildReplacesAnEarlierOne) {
    engine::Transform& pivot = Piece();
    Child(pivot, "Start", {0, 0, 1});
    engine::Transform& second = Child(pivot, "Beginning", {0, 0, 2});
    DoublePointInterval interval(&pivot);
    // The search does not stop at the first match, so the order of children decides when several
    // qualify.
    EXPECT_EQ(interval.Beginning.Get(), &second);
}

TEST_F(IntervalTest, InitialisingWithOnePointGivenLooksBothUpAgain) {
    engine::Transform& pivot = Piece();
    engine::Transform& given = Make("Elsewhere").GetTransform();
    engine::Transform& start = Child(pivot, "start", {0, 0, -1});
    // With only one of the two points given, Initialize discards it: the beginning becomes the
    // child "start", and the ending, which has no match, becomes the pivot.
    DoublePointInterval interval(&pivot, &given, nullptr);
    EXPECT_EQ(interval.Beginning.Get(), &given);  // the three-point constructor looks nothing up
    EXPECT_FALSE(interval.Ending);
    interval.Initialize();
    EXPECT_EQ(interval.Beginning.Get(), &start);
    EXPECT_EQ(interval.Ending.Get(), &pivot);
}

TEST_F(IntervalTest, BothPointsGivenAreKept) {
    engine::Transform& pivot = Piece();
    engine::Transform& a = Make("A").GetTransform();
    engine::Transform& b = Make("B").GetTransform();
    // A matching child is present on purpose, to show that it does not replace a given point.
    Child(pivot, "Start", {0, 0, 1});
    DoublePointInterval interval(&pivot, &a, &b);
    interval.Initialize();
    EXPECT_EQ(interval.Beginning.Get(), &a);
    EXPECT_EQ(interval.Ending.Get(), &b);
}

TEST_F(IntervalTest, VectorsAndDistanceUseWorldPositions) {
    engine::Transform& pivot = Piece();
    pivot.SetPosition({10, 0, 0});
    pivot.SetEulerAngles({0, 90, 0});  // local +z becomes world +x
    Child(pivot, "Beginning", {0, 0, -2});
    Child(pivot, "Ending", {0, 0, 30});
    // With the pivot at x = 10, the beginning lands at x = 8 and the ending at x = 40. That gives
    // 2 to the pivot, 30 from it and 32 in all, where unrotated offsets would lie along z.
    DoublePointInterval interval(&pivot);
    const glm::vec3 toPivot = interval.VectorFromBeginningToPivot();
    const glm::vec3 toEnding = interval.VectorFromPivotToEnding();
    EXPECT_NEAR(toPivot.x, 2.0f, 1e-4f);
    EXPECT_NEAR(toEnding.x, 30.0f, 1e-4f);
    EXPECT_NEAR(interval.Distance(), 32.0f, 1e-4f);
}

TEST_F(IntervalTest, NoPivotLeavesTheIntervalEmpty) {
    // Without a pivot there is nothing to fall back to, so both points stay empty and the distance
    // must be 0 rather than a failure.
    DoublePointInterval interval(nullptr);
    EXPECT_FALSE(interval.Beginning);
    EXPECT_FALSE(interval.Ending);
    EXPECT_FLOAT_EQ(interval.Distance(), 0.0f);
}

TEST_F(IntervalTest, ComponentStartsWithoutAnInterval) {
    auto& carrier = Make("Carrier").AddComponent<Devavuzavez::Core::DoublePointIntervalComponent>();
    // Code that reads the interval can ask HasInterval first, since the component does not make
    // one when it is added.
    EXPECT_FALSE(carrier.HasInterval());
    engine::Transform& pivot = Piece();
    carrier.SetInterval(DoublePointInterval(&pivot, &pivot, &pivot));
    EXPECT_TRUE(carrier.HasInterval());
    EXPECT_EQ(carrier.Interval().Pivot.Get(), &pivot);
}

}  // namespace
