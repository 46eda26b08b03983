/*
 * Checks the conversions between RGB, XYZ and L*a*b* and the value types that hold the results.
 * Reference colours pin the forward conversions first, and the round trip then goes back from Lab
 * through XYZ to RGB, comparing the middle of the path as well as its end. Further tests cover
 * clamping to the white point, tolerant against exact equality, indexing and the implicit
 * conversions to and from glm::vec4. The tests share no state, so they can run in any order.
 */
#include "engine/core/Errors.h"
#include "game/skins/ColorLAB.h"
#include "game/skins/ColorXYZ.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectLab(const ColorLAB& lab, float l, float a, float b, float tolerance) {
    EXPECT_NEAR(lab.L, l, tolerance);
    EXPECT_NEAR(lab.A, a, tolerance);
    EXPECT_NEAR(lab.B, b, tolerance);
}

TEST(ColorSpaceTest, WhiteIsTheReferenceWhiteAndBlackIsZero) {
    const ColorXYZ white = ColorLAB::RGBtoXYZ(1, 1, 1);
    EXPECT_NEAR(white.X(), ColorXYZ::D65.X(), 1e-4f);
    EXPECT_NEAR(white.Y(), 1.0f, 1e-4f);
    EXPECT_NEAR(white.Z(), ColorXYZ::D65.Z(), 1e-4f);
    ExpectLab(ColorLAB::RGBtoLab(1, 1, 1), 100, 0, 0, 0.01f);
    ExpectLab(ColorLAB::RGBtoLab(0, 0, 0), 0, 0, 0, 1e-4f);
}

struct KnownColour {
    const char* name;
    float r, g, b;
    float l, a, bb;  // L*a*b* of the colour with the four-decimal sRGB matrix and D65
};

TEST(ColorSpaceTest, KnownColoursConvertToTheirPublishedValues) {
    const KnownColour cases[] = {
        {"red", 1, 0, 0, 53.24f, 80.09f, 67.20f},
        {"green", 0, 1, 0, 87.73f, -86.18f, 83.18f},
        {"blue", 0, 0, 1, 32.30f, 79.19f, -107.86f},
        {"mid grey", 0.5f, 0.5f, 0.5f, 53.39f, 0.0f, 0.0f},
    };
    for (const KnownColour& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectLab(ColorLAB::RGBtoLab(c.r, c.g, c.b), c.l, c.a, c.bb, 0.1f);
    }
    // Dark channels take the straight part of the sRGB curve and of the companding.
    const ColorXYZ dark = ColorLAB::RGBtoXYZ(0.04f, 0.04f, 0.04f);
    // A grey's Y equals its linear channel value because the Y weights sum to one, so 0.04 gives
    // 0.04 / 12.92, about 0.0031. The sRGB curve changes from straight to power at 0.04045, just
    // above this input.
    EXPECT_NEAR(dark.Y(), 0.04f / 12.92f, 1e-6f);
    // 0.008 lies just below the 0.008856 switch to the cube root. The straight part gives 0.20023
    // and the cube root would give 0.2, so the tight tolerance tells the two branches apart.
    EXPECT_NEAR(ColorLAB::Fxyz(0.008f), 7.787f * 0.008f + 16.0f / 116.0f, 1e-6f);
    EXPECT_NEAR(ColorLAB::Fxyz(0.125f), 0.5f, 1e-6f);
}

TEST(ColorSpaceTest, ColourRoundTripsThroughXyzAndLab) {
    const engine::Color colours[] = {{0.2f, 0.4f, 0.6f, 0.5f},
                                     {0.9f, 0.1f, 0.3f, 1.0f},
                                     {0.01f, 0.02f, 0.03f, 1.0f},
                                     {1, 1, 1, 1}};
    for (const engine::Color& c : colours) {
        const ColorLAB lab(c);
        EXPECT_EQ(lab.Alpha, c.a);
        const ColorXYZ xyz = lab.ToXYZ();
        // The direct conversion is the yardstick for the middle of the path, so an error in ToXYZ
        // cannot hide behind an opposite one in ToRGB.
        const ColorXYZ direct = ColorLAB::RGBtoXYZ(c.r, c.g, c.b);
        EXPECT_NEAR(xyz.X(), direct.X(), 1e-4f);
        EXPECT_NEAR(xyz.Y(), direct.Y(), 1e-4f);
        EXPECT_NEAR(xyz.Z(), direct.Z(), 1e-4f);
        const glm::vec4 rgb = xyz.ToRGB();
        EXPECT_NEAR(rgb.x, c.r, 1e-3f);
        EXPECT_NEAR(rgb.y, c.g, 1e-3f);
        EXPECT_NEAR(rgb.z, c.b, 1e-3f);
    }
}

TEST(ColorSpaceTest, BrightColoursAndWritesAreClampedToTheWhiteBounds) {
    const ColorXYZ hdr = ColorLAB::RGBtoXYZ(4.0f, 3.0f, 5.0f);
    EXPECT_LE(hdr.X(), 0.9505f);
    EXPECT_LE(hdr.Y(), 1.0f);
    EXPECT_LE(hdr.Z(), 1.089f);
    // The constructor clamps like the setters do: X falls from 2 to 0.9505 and Y rises from -1 to
    // 0. Alpha defaults to 1.
    ColorXYZ c(2, -1, 0.5f);
    EXPECT_EQ(c.X(), 0.9505f);
    EXPECT_EQ(c.Y(), 0.0f);
    EXPECT_EQ(c.Alpha, 1.0f);
    c.SetZ(7.0f);
    EXPECT_EQ(c.Z(), 1.089f);
    const ColorXYZ fromVector = glm::vec4(-1, 0.5f, 9, 0.25f);
    EXPECT_EQ(static_cast<glm::vec4>(fromVector), glm::vec4(0, 0.5f, 1.089f, 0.25f));
}

TEST(ColorSpaceTest, ComparisonToleratesAHundredthAndIgnoresAlpha) {
    const ColorLAB a(0.0f, 5.0f, 5.0f, 1.0f);
    // L starts at zero so that the difference is exactly 0.01f, with no rounding. Both operators
    // are strict, so at this distance neither holds and != is not the negation of ==.
    const ColorLAB exactlyApart(0.01f, 5.0f, 5.0f, 1.0f);
    EXPECT_FALSE(a == exactlyApart);
    EXPECT_FALSE(a != exactlyApart);
    EXPECT_TRUE(a == ColorLAB(0.005f, 5.0f, 5.0f, 1.0f));
    EXPECT_TRUE(a != ColorLAB(0.02f, 5.0f, 5.0f, 1.0f));

    const ColorLAB translucent(0.0f, 5.0f, 5.0f, 0.2f);
    EXPECT_TRUE(a == translucent);
    EXPECT_FALSE(a.Equals(translucent));
    EXPECT_TRUE(a.Equals(ColorLAB(0.0f, 5.0f, 5.0f, 1.0f)));
    EXPECT_EQ(a.GetHashCode(), ColorLAB(0.0f, 5.0f, 5.0f, 1.0f).GetHashCode());
    // Equals must find a NaN equal to itself, which a plain float comparison would deny.
    const ColorLAB nan(std::nanf(""), 0, 0, 1);
    EXPECT_TRUE(nan.Equals(nan));

    const ColorXYZ x1(0.5f, 0.5f, 0.5f, 1.0f);
    const ColorXYZ x2(0.5f, 0.5f, 0.5f, 0.0f);
    EXPECT_TRUE(x1 == x2);
    EXPECT_FALSE(x1 != x2);
    EXPECT_FALSE(x1.Equals(x2));
    EXPECT_TRUE(x1 != ColorXYZ(0.6f, 0.5f, 0.5f));
}

TEST(ColorSpaceTest, IndexOutsideFourFailsForReadingAndWriting) {
    ColorLAB lab(50, 1, 2, 0.5f);
    EXPECT_EQ(lab[0], 50.0f);
    EXPECT_EQ(lab[3], 0.5f);
    lab[2] = 9.0f;
    EXPECT_EQ(lab.B, 9.0f);
    const ColorLAB& constant = lab;
    EXPECT_THROW(constant[4], engine::IndexOutOfRange);
    EXPECT_THROW(constant[-1], engine::IndexOutOfRange);
    // The non-const operator returns a reference to write through, so the range check has to throw
    // before the assignment happens.
    EXPECT_THROW(lab[4] = 1.0f, engine::IndexOutOfRange);
    EXPECT_THROW(lab[-1] = 1.0f, engine::IndexOutOfRange);
    const glm::vec4 v = lab;
    EXPECT_EQ(v, glm::vec4(50, 1, 9, 0.5f));
    const ColorLAB back = glm::vec4(1, 2, 3, 4);
    EXPECT_TRUE(back.Equals(ColorLAB(1, 2, 3, 4)));
}

}  // namespace
