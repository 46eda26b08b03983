#include "engine/math/FloatCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::FloatCurve;
using engine::Keyframe;

struct CurveCase {
    const char* name;
    float time;
    float expected;
};

// Two keys with zero tangents: 2 + 8 * (3s^2 - 2s^3), worked out by hand.
TEST(FloatCurveTest, ZeroTangentSegmentFollowsTheSmoothStepFormula) {
    const FloatCurve curve{{0.0f, 2.0f}, {4.0f, 10.0f}};
    const CurveCase cases[] = {
        {"before the first key holds it", -3.0f, 2.0f},
        {"at the first key", 0.0f, 2.0f},
        {"a quarter: s=0.25 -> 0.15625", 1.0f, 2.0f + 8.0f * 0.15625f},
        {"half way", 2.0f, 6.0f},
        {"three quarters: 0.84375", 3.0f, 2.0f + 8.0f * 0.84375f},
        {"at the last key", 4.0f, 10.0f},
        {"after the last key holds it", 40.0f, 10.0f},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
    }
}

TEST(FloatCurveTest, TangentsShapeTheSegmentAsCubicHermite) {
    // p(s) = h00*v0 + h10*dt*m0 + h01*v1 + h11*dt*m1 with dt = 2, m0 = 1, m1 = -1.
    const FloatCurve curve{{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 1.0f, -1.0f, 0.0f}};
    const float s = 0.25f;
    const float expected = (s * s * s - 2 * s * s + s) * 2.0f * 1.0f +
                           (-2 * s * s * s + 3 * s * s) * 1.0f + (s * s * s - s * s) * 2.0f * -1.0f;
    EXPECT_NEAR(curve.Evaluate(0.5f), expected, 1e-6f);
    // A straight line stays straight.
    const FloatCurve line = FloatCurve::Linear(0.0f, 0.0f, 10.0f, 5.0f);
    EXPECT_NEAR(line.Evaluate(2.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(7.5f), 3.75f, 1e-5f);
}

// The jump arc: three keys, each segment eases from its key to the next.
TEST(FloatCurveTest, ThreeKeysUseTheirNeighbouringPair) {
    const FloatCurve arc{{0.0f, 0.25f}, {0.5f, 2.25f}, {1.0f, 0.5f}};
    EXPECT_NEAR(arc.Evaluate(0.25f), 1.25f, 1e-5f);
    EXPECT_NEAR(arc.Evaluate(0.5f), 2.25f, 1e-6f);
    EXPECT_NEAR(arc.Evaluate(0.75f), 2.25f + (0.5f - 2.25f) * 0.5f, 1e-5f);
    EXPECT_NEAR(arc.Evaluate(0.6f), 2.25f - 1.75f * (3 * 0.04f - 2 * 0.008f), 1e-5f);
}

TEST(FloatCurveTest, DegenerateCurvesStayFinite) {
    EXPECT_EQ(FloatCurve{}.Evaluate(3.0f), 0.0f);
    EXPECT_EQ((FloatCurve{{1.0f, 7.0f}}.Evaluate(-5.0f)), 7.0f);
    EXPECT_EQ((FloatCurve{{1.0f, 7.0f}}.Evaluate(5.0f)), 7.0f);
    const FloatCurve curve{{0.0f, 1.0f}, {1.0f, 3.0f}};
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
    // Two keys at the same time: the later one wins from that time on.
    const FloatCurve jump{{0.0f, 0.0f}, {1.0f, 5.0f}, {1.0f, 9.0f}, {2.0f, 9.0f}};
    EXPECT_EQ(jump.Evaluate(1.0f), 9.0f);
    EXPECT_TRUE(std::isfinite(jump.Evaluate(0.999f)));
}

TEST(FloatCurveTest, InfiniteTangentHoldsTheEarlierValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const FloatCurve step{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 2.0f}};
    EXPECT_EQ(step.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 2.0f);
}

TEST(FloatCurveTest, KeysStayInTimeOrder) {
    FloatCurve curve;
    curve.AddKey(2.0f, 20.0f);
    curve.AddKey(0.0f, 0.0f);
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve.keys[0].time, 0.0f);
    EXPECT_EQ(curve.keys[2].time, 2.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3.0f, 30.0f)), 2);
    EXPECT_EQ(curve.keys[0].time, 1.0f);
    EXPECT_EQ(curve.MoveKey(7, Keyframe(3.0f, 30.0f)), -1);
    // Keys built out of order (as data may arrive) evaluate as if sorted.
    const FloatCurve unordered{{1.0f, 10.0f}, {0.0f, 0.0f}};
    EXPECT_NEAR(unordered.Evaluate(0.5f), 5.0f, 1e-5f);
}

}  // namespace
