/*
 * Checks the easing functions against numbers worked out by hand. Each row of the table becomes
 * one test case, which looks at both ends, one inner fraction and two fractions outside the range.
 * An easing is covered only once it has a row here. The last test pins the default easing.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;

struct EaseCase {
    Ease ease;
    // The in-out curves are probed at 0.25, because by symmetry they pass through 0.5 at the
    // halfway point and could not be told apart there.
    float probe;
    float expected;  // worked out from each easing's formula
};

const EaseCase kCases[] = {
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.2928932f},      // 1 - cos(pi/4)
    {Ease::OutSine, 0.5f, 0.7071068f},     // sin(pi/4)
    {Ease::InOutSine, 0.25f, 0.1464466f},  // (1 - cos(pi/4)) / 2
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},  // 2 t^2
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},  // 4 t^3
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},  // 8 t^4
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},  // 16 t^5
    {Ease::InExpo, 0.5f, 0.03125f},        // 2^(10 (t - 1))
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},  // 2^(20 t - 10) / 2
    {Ease::InCirc, 0.5f, 0.1339746f},     // 1 - sqrt(1 - t^2)
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},  // t^2 ((s + 1) t - s), s = 1.70158
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},  // s * 1.525 on each half
    {Ease::InElastic, 0.5f, -0.0220971f},   // sin(13 pi t / 2) 2^(10 (t - 1))
    {Ease::OutElastic, 0.5f, 1.0220971f},
    {Ease::InOutElastic, 0.25f, -0.0110485f},
    {Ease::InBounce, 0.5f, 0.28125f},
    {Ease::OutBounce, 0.5f, 0.71875f},  // 363/40 t^2 - 99/10 t + 17/5
    {Ease::InOutBounce, 0.25f, 0.140625f},
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const EaseCase& c = GetParam();
    // The bare formula of InExpo gives 2^-10, about 0.00098, at zero. That is outside this
    // tolerance, so the ends have to be met and not just approached.
    EXPECT_NEAR(engine::EaseValue(c.ease, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::EaseValue(c.ease, 1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(engine::EaseValue(c.ease, c.probe), c.expected, 1e-5f);
    // Fractions outside [0, 1] read as the nearest end.
    EXPECT_NEAR(engine::EaseValue(c.ease, -0.5f), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::EaseValue(c.ease, 7.0f), 1.0f, 1e-5f);
}

// GoogleTest needs case names that are unique and made of letters, digits and underscores, so
// EaseName must return such text for each row.
INSTANTIATE_TEST_SUITE_P(AllEasings, EaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return engine::EaseName(info.param.ease); });

// Tween tests that set no easing compare against OutQuad, so they depend on this.
TEST(EaseDefaultTest, DefaultIsOutQuad) {
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

}  // namespace
