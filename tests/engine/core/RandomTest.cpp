/*
 * Checks the engine's random generator: a seed or a saved state replays the same draws, and
 * integer, float and unit-circle draws keep to their bounds. The generator is one shared state
 * behind static calls. Each test therefore seeds it before its first draw, so no result depends on
 * what ran earlier.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace {

TEST(RandomTest, SameSeedSameSequenceAndStateReplays) {
    engine::Random::InitState(501);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) {
        first.push_back(engine::Random::Range(0, 1000));
    }
    engine::Random::InitState(501);
    // Taken before the first draw, so restoring it must give first[0] again.
    const engine::Random::State saved = engine::Random::GetState();
    std::vector<int> second;
    for (int i = 0; i < 8; ++i) {
        second.push_back(engine::Random::Range(0, 1000));
    }
    EXPECT_EQ(first, second);

    engine::Random::SetState(saved);
    EXPECT_EQ(engine::Random::Range(0, 1000), first[0]);
    engine::Random::InitState(502);
    EXPECT_NE(engine::Random::Range(0, 1000000), first[0]);
}

struct IntRangeCase {
    int min;
    int max;
};

TEST(RandomTest, IntegerRangesExcludeTheMaximum) {
    const IntRangeCase cases[] = {{0, 2}, {-3, 3}, {5, 6}, {0, 1000}};
    engine::Random::InitState(7);
    for (const IntRangeCase& c : cases) {
        bool sawMin = false;
        for (int i = 0; i < 4000; ++i) {
            const int value = engine::Random::Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            sawMin = sawMin || value == c.min;
        }
        // Uniform draws miss one value in 1000 through all 4000 tries about 2% of the time, so
        // only the narrow ranges must show their minimum.
        EXPECT_TRUE(sawMin || c.max - c.min > 100);
    }
    // An empty or reversed range gives its minimum.
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
    EXPECT_EQ(engine::Random::Range(4, 1), 4);
}

TEST(RandomTest, FloatRangesStayWithinBothEnds) {
    engine::Random::InitState(9);
    for (int i = 0; i < 4000; ++i) {
        const float value = engine::Random::Range(-2.0f, 3.0f);
        ASSERT_GE(value, -2.0f);
        ASSERT_LE(value, 3.0f);
    }
    EXPECT_EQ(engine::Random::Range(1.5f, 1.5f), 1.5f);
    for (int i = 0; i < 1000; ++i) {
        // The margin allows for rounding in the length.
        ASSERT_LE(glm::length(engine::Random::InsideUnitCircle()), 1.0f + 1e-6f);
    }
}

}  // namespace
