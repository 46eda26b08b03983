/*
 * Tests random draws from number and vector ranges, and the generative values that wrap either a
 * constant or a range. All draws come from the global random state, so the fixture seeds it and
 * one test replays it to pin down the order of draws. Integer ranges exclude their maximum, while
 * float ranges may reach it.
 */
#include "engine/core/Random.h"
#include "game/generation/FloatGenerative.h"
#include "game/generation/IntGenerative.h"
#include "game/generation/Range.h"
#include "game/generation/Vector3Generative.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class RangeTest : public ::testing::Test {
protected:
    RangeTest() { engine::Random::InitState(1234); }
};

TEST_F(RangeTest, IntegerDrawsNeverReachTheMaximum) {
    GOAP::IntGenerative generative(1, 3);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        seen.insert(generative.GenerateValue());
        EXPECT_EQ(static_cast<int>(generative), generative.GetValue());
    }
    // 500 draws are plenty to see each possible value, so the set shows both that 3 is never drawn
    // and that 1 and 2 are.
    EXPECT_EQ(seen, (std::set<int>{1, 2}));

    const RangeInt range(-2, 2);
    std::set<int> fromRange;
    for (int i = 0; i < 500; ++i) {
        fromRange.insert(range.GetRandom());
    }
    EXPECT_EQ(fromRange, (std::set<int>{-2, -1, 0, 1}));
    // With equal bounds there is no value below the maximum, and the range gives that bound.
    EXPECT_EQ(RangeInt(5, 5).GetRandom(), 5);
}

TEST_F(RangeTest, FloatAndVectorDrawsStayInsideTheirBox) {
    const RangeFloat range(-1.5f, 2.5f);
    RangeVector3 box;
    box.Min = {0, -1, 10};
    box.Max = {1, 1, 20};
    RangeVector2 flat;
    flat.Min = {0, 0};
    flat.Max = {4, 2};
    for (int i = 0; i < 300; ++i) {
        const float f = range.GetRandom();
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
        const glm::vec3 p = box.GetRandom();
        EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= -1 && p.y <= 1 && p.z >= 10 && p.z <= 20);
        const glm::vec3 q = box.GetRandomPointOnLine();
        // On the segment: all components at the same fraction t.
        const float t = q.x;
        EXPECT_NEAR(q.y, -1.0f + 2.0f * t, 1e-5f);
        EXPECT_NEAR(q.z, 10.0f + 10.0f * t, 1e-4f);
        const glm::vec2 r = flat.GetRandomPointOnLine();
        // The flat box is 4 by 2 from the origin, so on its diagonal x is twice y.
        EXPECT_NEAR(r.y * 2.0f, r.x, 1e-5f);
    }
    // A degenerate range always gives its one value.
    EXPECT_EQ(RangeFloat(3.0f, 3.0f).GetRandom(), 3.0f);
}

TEST_F(RangeTest, VectorsDrawXThenYThenZ) {
    RangeVector3 box;
    box.Min = {0, 10, 100};
    box.Max = {1, 20, 200};
    const engine::Random::State state = engine::Random::GetState();
    // The draws go into named variables because C++ leaves the evaluation order of constructor
    // arguments open.
    const float x = engine::Random::Range(0.0f, 1.0f);
    const float y = engine::Random::Range(10.0f, 20.0f);
    const float z = engine::Random::Range(100.0f, 200.0f);
    engine::Random::SetState(state);
    EXPECT_EQ(box.GetRandom(), glm::vec3(x, y, z));
    // The state is restored again, as the previous call has used up three draws.
    engine::Random::SetState(state);
    GOAP::Vector3Generative generative(box.Min, box.Max);
    EXPECT_EQ(generative.GenerateValue(), glm::vec3(x, y, z));
}

TEST_F(RangeTest, ClampLimitsToTheRange) {
    const RangeFloat range(0.0f, 10.0f);
    EXPECT_EQ(range.Clamp(-3.0f), 0.0f);
    EXPECT_EQ(range.Clamp(4.0f), 4.0f);
    EXPECT_EQ(range.Clamp(12.0f), 10.0f);
}

TEST_F(RangeTest, GenerativeValuesFollowTheirMode) {
    GOAP::FloatGenerative untouched;
    EXPECT_EQ(static_cast<float>(untouched), 0.0f);
    // Even a constant reads as zero until GenerateValue has been called once.
    EXPECT_EQ(static_cast<int>(GOAP::IntGenerative(7)), 0);  // no draw yet
    EXPECT_EQ(static_cast<glm::vec3>(GOAP::Vector3Generative(glm::vec3(1))), glm::vec3(0));

    GOAP::FloatGenerative constant(2.5f);
    EXPECT_EQ(constant.GenerateValue(), 2.5f);
    EXPECT_EQ(constant.GetMinValue(), 2.5f);
    EXPECT_EQ(constant.GetMaxValue(), 2.5f);

    GOAP::FloatGenerative random(1.0f, 2.0f);
    EXPECT_EQ(random.Constant, 0.0f);
    EXPECT_EQ(random.GetMinValue(), 1.0f);
    EXPECT_EQ(random.GetMaxValue(), 2.0f);
    const float drawn = random.GenerateValue();
    EXPECT_GE(drawn, 1.0f);
    EXPECT_LE(drawn, 2.0f);
    EXPECT_EQ(static_cast<float>(random), drawn);

    // A value set by hand replaces the drawn one without touching the range or the mode.
    random.SetValue(9.0f);
    EXPECT_EQ(static_cast<float>(random), 9.0f);
    // A mode number from bad data: no new value, zero limits.
    random.Mode = static_cast<GOAP::FloatGenerative::DisplayMode>(7);
    EXPECT_EQ(random.GenerateValue(), 9.0f);
    EXPECT_EQ(random.GetMaxValue(), 0.0f);
    EXPECT_EQ(random.GetMinValue(), 0.0f);

    GOAP::IntGenerative odd(4, 8);
    odd.Mode = static_cast<GOAP::IntGenerative::DisplayMode>(-1);
    // Nothing has been drawn yet, so the value that an unknown mode leaves unchanged is the
    // initial 0.
    EXPECT_EQ(odd.GenerateValue(), 0);
}

}  // namespace
