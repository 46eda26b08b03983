/*
 * Checks colour conversion to and from hex text and packed bytes, blending and channel access,
 * then how gradients evaluate their keys. Expected values are mostly exact where bytes or clamping
 * decide the result, and approximate where a blend may round. The gradient tests work with two
 * independent key lists, one for colour and one for alpha, whose results are combined into a
 * single colour.
 */
#include "engine/core/Errors.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace {

using engine::Color;
using engine::Gradient;

TEST(ColorTest, HexRoundTripsAndRejectsBadText) {
    const auto orange = Color::FromHex("#FF8000");
    ASSERT_TRUE(orange.has_value());
    EXPECT_FLOAT_EQ(orange->r, 1.0f);
    // 0x80 is 128, which gives 128 / 255, about 0.502 and not exactly one half.
    EXPECT_NEAR(orange->g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(orange->b, 0.0f);
    EXPECT_FLOAT_EQ(orange->a, 1.0f);
    EXPECT_EQ(orange->ToHexRGB(), "FF8000");
    EXPECT_EQ(orange->ToHexRGBA(), "FF8000FF");

    const auto translucent = Color::FromHex("11223380");
    ASSERT_TRUE(translucent.has_value());
    EXPECT_EQ(translucent->ToHexRGBA(), "11223380");
    EXPECT_EQ(Color::FromHex("#abcdef")->ToHexRGB(), "ABCDEF");

    // The bad texts cover no digits, three, seven and ten digits, and a letter outside A to F; six
    // or eight digits are accepted, with or without the number sign.
    for (const char* bad : {"", "#", "#FFF", "#GG0000", "FF00001", "#FF0000FF00"}) {
        EXPECT_FALSE(Color::FromHex(bad).has_value()) << bad;
    }
}

TEST(ColorTest, HexBytesReadSixOrEightDigitsInEitherCase) {
    using Bytes = std::array<uint8_t, 4>;
    const std::pair<const char*, std::optional<Bytes>> cases[] = {
        {"FF8000", Bytes{255, 128, 0, 255}},
        {"11223380", Bytes{0x11, 0x22, 0x33, 0x80}},
        {"abCDef", Bytes{0xAB, 0xCD, 0xEF, 255}},
        {"#FF8000", std::nullopt},  // digits only: callers decide about the number sign
        {"FFF", std::nullopt},
        {"FF00001", std::nullopt},
        {"GG0000", std::nullopt},
        {"FF0000FF00", std::nullopt},
        {"", std::nullopt},
    };
    // Comparing whole optionals lets one assertion cover both the parsed bytes and the rejected
    // texts.
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Color::HexBytes(text), expected) << text;
    }
}

TEST(ColorTest, BytesRoundAndClamp) {
    // 0.5 * 255 = 127.5 rounds up to 128; plain truncation would give 127.
    EXPECT_EQ(Color::ToByte(0.5f), 128);
    EXPECT_EQ(Color::ToByte(-1.0f), 0);
    EXPECT_EQ(Color::ToByte(3.0f), 255);
    // NaN has no defined conversion to an integer in C++, so it needs a fixed result of its own.
    EXPECT_EQ(Color::ToByte(std::nanf("")), 0);
    // Red sits in the highest byte and alpha in the lowest, so opaque red is 0xFF0000FF.
    EXPECT_EQ(Color(1, 0, 0, 1).ToRGBA32(), 0xFF0000FFu);
    EXPECT_EQ(Color::FromRGBA32(0x336699CCu).ToRGBA32(), 0x336699CCu);
    EXPECT_EQ(Color::FromBytes(255, 0, 255, 0), Color(1, 0, 1, 0));
    // A bright colour above 1 still writes as full.
    EXPECT_EQ(Color(2.0f, 0.0f, 0.0f).ToHexRGB(), "FF0000");
}

TEST(ColorTest, LerpBlendsEveryChannelAndClamps) {
    const Color a(0, 0, 0, 0);
    const Color b(1, 0.5f, 0.25f, 1);
    EXPECT_TRUE(engine::Approximately(Color::Lerp(a, b, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f)));
    EXPECT_EQ(Color::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Color::Lerp(a, b, -1.0f), a);
    // Unclamped blending runs on past b: at t = 2 each channel is twice that of b, alpha included.
    EXPECT_TRUE(engine::Approximately(Color::LerpUnclamped(a, b, 2.0f), Color(2, 1, 0.5f, 2)));
}

TEST(ColorTest, ChannelIndexOutsideFourFails) {
    Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_FLOAT_EQ(c[2], 0.3f);
    c[3] = 1.0f;
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_THROW(c[4], engine::IndexOutOfRange);
    // The index is checked before a reference is handed out, so the assignment throws without
    // writing.
    EXPECT_THROW(c[-1] = 0.0f, engine::IndexOutOfRange);
}

TEST(GradientTest, NewGradientIsOpaqueWhite) {
    const Gradient gradient;
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) {
        EXPECT_EQ(gradient.Evaluate(t), Color::White());
    }
    EXPECT_FALSE(gradient.IsEmpty());
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    const Gradient gradient({{Color::Red(), 0.0f}, {Color::Blue(), 0.5f}, {Color::Green(), 1.0f}},
                            {{1.0f, 0.0f}, {0.0f, 1.0f}});
    // 0.25 is half way from red to blue, but only a quarter of the way along the alpha keys, hence
    // alpha 1 - 0.25 = 0.75.
    EXPECT_TRUE(engine::Approximately(gradient.Evaluate(0.25f), Color(0.5f, 0, 0.5f, 0.75f)));
    EXPECT_TRUE(engine::Approximately(gradient.Evaluate(0.5f), Color(0, 0, 1, 0.5f)));
    EXPECT_TRUE(engine::Approximately(gradient.Evaluate(0.75f), Color(0, 0.5f, 0.5f, 0.25f)));
    EXPECT_EQ(gradient.Evaluate(-2.0f), Color(1, 0, 0, 1));
    EXPECT_EQ(gradient.Evaluate(5.0f), Color(0, 1, 0, 0));
}

TEST(GradientTest, SixKeyBlendAsSkinsBuildIt) {
    // Keys at 0, 1/3, 1/2, 2/3, 5/6, 1 with no key at 1/6: values between 0 and 1/3 blend.
    std::vector<engine::GradientColorKey> keys;
    keys.push_back({Color(0, 0, 0), 0.0f});
    for (int k = 1; k <= 5; ++k) {
        // k = 1 gives 2/6 and k = 5 gives 1, so 1/6 is left out. Each key's grey level equals its
        // time, which makes the expected value of a linear blend the time itself.
        const float t = static_cast<float>(k + 1) / 6.0f;
        keys.push_back({Color(t, t, t), t});
    }
    const Gradient gradient(keys, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_NEAR(gradient.Evaluate(1.0f / 6.0f).r, 1.0f / 6.0f, 1e-5f);
    EXPECT_NEAR(gradient.Evaluate(0.75f).g, 0.75f, 1e-5f);
    EXPECT_EQ(gradient.Evaluate(0.9f).a, 1.0f);
}

TEST(GradientTest, FixedModeHoldsEachKeyAndEmptyReadsWhite) {
    // A lone alpha key applies at both times sampled below, on either side of the colour change.
    Gradient gradient({{Color::Red(), 0.0f}, {Color::Blue(), 0.5f}}, {{0.5f, 0.0f}});
    gradient.mode = engine::GradientMode::Fixed;
    // Fixed mode keeps red right up to the next key and switches to blue exactly at 0.5, with no
    // blending between them.
    EXPECT_EQ(gradient.Evaluate(0.49f), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(gradient.Evaluate(0.5f), Color(0, 0, 1, 0.5f));

    Gradient empty({}, {});
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Evaluate(0.5f), Color::White());
}

}  // namespace
