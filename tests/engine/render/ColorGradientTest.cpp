/*
 * Evaluates colour gradients at chosen times, in blended and fixed mode, and the wrapper that
 * yields a constant, a mix of two colours or a gradient.
 */
#include "engine/render/ColorGradient.h"

#include <gtest/gtest.h>

namespace {

using engine::ColorGradient;

TEST(ColorGradient, BlendsKeysAndHoldsTheEnds) {
    ColorGradient g({{{1, 0, 0, 1}, 0.2f}, {{0, 0, 1, 1}, 0.6f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    EXPECT_EQ(glm::vec4(g.Evaluate(0.0f)), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(glm::vec4(g.Evaluate(1.0f)), glm::vec4(0, 0, 1, 0));
    // Time 0.4 lies halfway between the colour keys at 0.2 and 0.6, so red and blue are both 0.5.
    // Alpha has its own keys, falling from 1 to 0 over the whole range, and gives 0.6.
    const glm::vec4 mid = g.Evaluate(0.4f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.6f);
}

TEST(ColorGradient, KeysAreSortedAndFixedModeSteps) {
    ColorGradient g({{{0, 1, 0, 1}, 1.0f}, {{1, 0, 0, 1}, 0.0f}}, {});
    EXPECT_EQ(g.colorKeys.front().time, 0.0f);
    g.mode = engine::GradientMode::Fixed;
    // A fixed key holds from its own time until the next key's.
    EXPECT_EQ(glm::vec4(g.Evaluate(0.5f)), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(glm::vec4(g.Evaluate(1.0f)), glm::vec4(0, 1, 0, 1));
}

TEST(ColorGradient, MinMaxGradientModes) {
    engine::MinMaxGradient constant(glm::vec4(0.25f));
    EXPECT_EQ(constant.Evaluate(0.7f, 0.3f), glm::vec4(0.25f));
    engine::MinMaxGradient two(glm::vec4(0.0f), glm::vec4(1.0f));
    // The second argument is the mix between the two colours: 0.5 lands midway.
    EXPECT_EQ(two.Evaluate(0.0f, 0.5f), glm::vec4(0.5f));
    engine::MinMaxGradient fromGradient(ColorGradient::Between({0, 0, 0, 1}, {1, 1, 1, 1}));
    EXPECT_EQ(fromGradient.Evaluate(0.5f), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

}  // namespace
