/*
 * Checks the triangles that UI graphics generate: filled and rounded images, progress rings,
 * outlines and gradients. A test sets up a graphic, runs UpdateLayout so that its rectangle has a
 * size, then reads GetMesh and measures it with the helpers here. MeshArea totals the triangles,
 * Covers tells whether a point is inside one, and ColourAt works out the colour drawn at a point.
 * Mesh positions are relative to the element, with y pointing up, so the expected points are too.
 */
#include "UiFixture.h"

#include <array>
#include <cmath>

using namespace engine::ui;

namespace {

// Adds half the absolute cross product of two sides for each three vertices, so winding does not
// matter. Overlapping triangles are counted twice, which means a matching area also speaks against
// overlaps.
float MeshArea(const std::vector<UIVertex>& mesh) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
        const glm::vec2 a(mesh[i].position);
        const glm::vec2 b(mesh[i + 1].position);
        const glm::vec2 c(mesh[i + 2].position);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Whether any triangle of the mesh covers the point.
bool Covers(const std::vector<UIVertex>& mesh, glm::vec2 p) {
    for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
        const glm::vec2 a(mesh[i].position);
        const glm::vec2 b(mesh[i + 1].position);
        const glm::vec2 c(mesh[i + 2].position);
        const float d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
        const float d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
        const float d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
        // The three values tell on which side of each edge the point lies. Mixed signs put it
        // outside; equal signs put it inside for either winding, and a zero, a point on an edge,
        // counts as covered.
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST_F(UiTest, FilledImagesCoverTheirShareOfTheRectangle) {
    struct Case {
        FillMethod method;
        // The side the fill starts from, in a numbering that depends on the method: 0 is left and
        // 1 right for Horizontal, 0 is bottom and 1 top for Vertical, and for Radial360 0 is the
        // bottom and 2 the top.
        int origin;
        bool clockwise;
        float amount;
        float area;        // share of the rectangle covered
        glm::vec2 inside;  // relative to the centre of a 100 × 100 image
        glm::vec2 outside;
    } cases[] = {
        {FillMethod::Horizontal, 0, true, 0.4f, 0.4f, {-45, 0}, {-5, 0}},
        {FillMethod::Horizontal, 1, true, 0.4f, 0.4f, {45, 0}, {5, 0}},
        {FillMethod::Vertical, 0, true, 0.25f, 0.25f, {0, -45}, {0, -20}},
        {FillMethod::Vertical, 1, true, 0.25f, 0.25f, {0, 45}, {0, 20}},
        // From the bottom, clockwise: the lower-left quarter first.
        {FillMethod::Radial360, 0, true, 0.25f, 0.25f, {-30, -30}, {30, -30}},
        {FillMethod::Radial360, 0, false, 0.25f, 0.25f, {30, -30}, {-30, -30}},
        {FillMethod::Radial360, 2, true, 0.5f, 0.5f, {30, 10}, {-30, 10}},
        {FillMethod::Radial180, 0, true, 0.5f, 0.5f, {-30, 10}, {30, 10}},
        {FillMethod::Radial90, 0, true, 0.5f, 0.5f, {-40, 40}, {40, -40}},
        // 252 degrees: half, the top-right eighth, and the triangle down to 18 degrees.
        {FillMethod::Radial360, 0, true, 0.7f, 0.709375f, {-30, 30}, {30, -30}},
    };
    for (const Case& c : cases) {
        auto& image = Box("Fill", {500, 500}, {100, 100});
        image.SetType(ImageType::Filled);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        ui().UpdateLayout();
        const auto& mesh = image.GetMesh();
        const int method = static_cast<int>(c.method);
        // The image has 10000 square units, so the tolerance is a hundredth of a percent of it. In
        // the last case the parts are 5000 for the half, 1250 for the eighth and about 844 for the
        // triangle, near the 7093.75 expected.
        EXPECT_NEAR(MeshArea(mesh), 10000.0f * c.area, 1.0f) << method << " " << c.amount;
        EXPECT_TRUE(Covers(mesh, c.inside)) << method << " origin " << c.origin;
        EXPECT_FALSE(Covers(mesh, c.outside)) << method << " origin " << c.origin;
        // The mesh reference belongs to the image, so the image goes only after the last check on
        // it.
        world.DestroyAtOnce(image.GetSceneObject());
    }
}

// Amounts outside 0 to 1 are clamped when set: 1.5 reads back as 1 and -2 as 0. An empty fill
// gives no vertices at all, rather than triangles without area.
TEST_F(UiTest, FillAmountIsHeldToTheUnitRange) {
    auto& image = Box("Fill", {500, 500}, {100, 100});
    image.SetType(ImageType::Filled);
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-2.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    ui().UpdateLayout();
    EXPECT_TRUE(image.GetMesh().empty());
}

TEST_F(UiTest, CircularProgressSweepsItsShareOfTheRing) {
    auto& object = Make("Circle", &canvas->GetTransform());
    auto& circle = object.AddComponent<CircularProgress>();
    circle.GetRectTransform().SetSizeBeyondAnchors({200, 200});
    circle.SetThickness(1.0f);  // a pie, so the area is easy to check
    // A polygon of 720 sides falls short of its circle by only about 0.0013%, far less than the
    // 0.002 allowed below.
    circle.SetSegments(720);
    const float full = 3.14159265f * 100.0f * 100.0f;
    // The order matters: the loop ends at 0.25, and the two point checks after it read that
    // quarter.
    for (float progress : {1.0f, 0.626f, 0.25f}) {
        circle.SetProgress(progress);
        ui().UpdateLayout();
        EXPECT_NEAR(MeshArea(circle.GetMesh()) / full, progress, 0.002f) << progress;
    }
    // Clockwise from the top: a quarter covers the upper-right.
    EXPECT_TRUE(Covers(circle.GetMesh(), {40, 40}));
    EXPECT_FALSE(Covers(circle.GetMesh(), {-40, 40}));
    circle.SetProgress(0.0f);
    ui().UpdateLayout();
    EXPECT_TRUE(circle.GetMesh().empty());
}

TEST_F(UiTest, MeshesAreRebuiltOnlyWhenSomethingChanged) {
    auto& image = Box("Box", {100, 100}, {10, 10});
    ui().UpdateLayout();
    const UIVertex* first = image.GetMesh().data();
    const glm::u8vec4 white = image.GetMesh()[0].color;
    image.GetRectTransform().SetPositionFromAnchor({300, 300});  // moving needs no rebuild
    ui().UpdateLayout();
    EXPECT_EQ(image.GetMesh().data(), first);
    EXPECT_EQ(image.GetMesh()[0].color, white);
    image.SetColor({0, 1, 0, 1});
    // No UpdateLayout comes between the colour change and this read, so GetMesh itself has to
    // bring the colours up to date.
    EXPECT_EQ(image.GetMesh()[0].color, glm::u8vec4(0, 255, 0, 255));
    image.GetRectTransform().SetSizeBeyondAnchors({20, 10});
    ui().UpdateLayout();
    // The first two vertices lie at opposite ends of a horizontal side, so their distance is the
    // new width.
    EXPECT_FLOAT_EQ(image.GetMesh()[1].position.x - image.GetMesh()[0].position.x, 20.0f);
}

TEST_F(UiTest, OutlineEffectPutsEightShadowsUnderTheSource) {
    auto& image = Box("Box", {100, 100}, {10, 10});
    image.SetColor({1, 1, 1, 0.5f});
    auto& outline = image.GetSceneObject().AddComponent<Outline>();
    outline.SetEffectColor({1, 0, 0, 1});
    outline.SetEffectDistance({1000, -2});
    // The horizontal distance is held to 600, while -2 is within the limit and keeps its sign.
    EXPECT_EQ(outline.EffectDistance(), glm::vec2(600, -2));
    outline.SetEffectDistance({2, -3});
    ui().UpdateLayout();
    const auto& mesh = image.GetMesh();
    // A plain image is one quad of 6 vertices. Eight shadows and the source make nine quads, 54
    // vertices.
    ASSERT_EQ(mesh.size(), 6u * 9u);
    const glm::vec2 offsets[8] = {{2, -3}, {2, 3},  {-2, -3}, {-2, 3},
                                  {2, 0},  {-2, 0}, {0, -3},  {0, 3}};
    // The source comes after the eight shadows, at 8 × 6 = 48, and so is drawn over them.
    const glm::vec3 source = mesh[48].position;
    for (int copy = 0; copy < 8; ++copy) {
        // The first vertex of each copy is compared with the first vertex of the source, so the
        // difference is exactly the copy's offset; copy 3, for example, starts at vertex 18 and is
        // moved by (-2, 3).
        const UIVertex& shadow = mesh[static_cast<size_t>(copy) * 6];
        EXPECT_FLOAT_EQ(shadow.position.x - source.x, offsets[copy].x) << copy;
        EXPECT_FLOAT_EQ(shadow.position.y - source.y, offsets[copy].y) << copy;
        // Red, at the outline's alpha times the graphic's.
        EXPECT_EQ(shadow.color, glm::u8vec4(255, 0, 0, 128)) << copy;
    }
    // The source keeps its own white; its alpha of 0.5 becomes 127.5 of 255, rounded to 128.
    EXPECT_EQ(mesh[48].color, glm::u8vec4(255, 255, 255, 128));
    // Disabling the effect must make the mesh stale, since the next read expects the bare quad
    // without another layout.
    outline.SetEnabled(false);
    EXPECT_EQ(image.GetMesh().size(), 6u);
}

TEST_F(UiTest, RoundedCornersCutTheCornersAndKeepTheEdges) {
    constexpr float kPi = 3.14159265f;
    struct Case {
        const char* name;
        glm::vec2 size;
        float radius;
        float fill;           // 1: a plain image; less: a bar filled from the left
        // The radius is held to half the shorter side of the filled part. The short bar is 200 ×
        // 0.2 = 40 long, so its 30 becomes 20; the pill is 100 high, so its 500 becomes 50.
        float roundedRadius;  // the radius the corners get
    } cases[] = {
        {"badge", {200, 100}, 20, 1.0f, 20},
        {"pill: held to half the height", {200, 100}, 500, 1.0f, 50},
        {"bar filled by 40%", {200, 100}, 20, 0.4f, 20},
        {"short bar: held to half its length", {200, 100}, 30, 0.2f, 20},
    };
    for (const Case& c : cases) {
        auto& image = Box("Badge", {500, 500}, c.size);
        image.SetCornerRadius(c.radius);
        if (c.fill < 1.0f) {
            image.SetType(ImageType::Filled);
            image.SetFillMethod(FillMethod::Horizontal);
            image.SetFillAmount(c.fill);
        }
        ui().UpdateLayout();
        const auto& mesh = image.GetMesh();
        const glm::vec2 half = c.size * 0.5f;
        const float width = c.size.x * c.fill;
        const float r = c.roundedRadius;
        // A rounded rectangle: the box less four corners of (1 - pi/4) r², up to the fan's
        // chords (eight segments a corner lose about 0.005 r² each).
        const float area = width * c.size.y - (4.0f - kPi) * r * r;
        // With a radius of 20 the tolerance is 13, while four square corners would add about 343,
        // so an image left unrounded fails.
        EXPECT_NEAR(MeshArea(mesh), area, 0.03f * r * r + 1.0f) << c.name;
        const glm::vec2 lowerLeft = -half;
        // For a radius of 20 this point is 19 units from the arc's centre on both axes, about 26.9
        // away, and so beyond the arc.
        EXPECT_FALSE(Covers(mesh, lowerLeft + glm::vec2(1.0f))) << c.name << ": corner cut";
        EXPECT_TRUE(Covers(mesh, lowerLeft + glm::vec2(r, 1.0f))) << c.name << ": bottom edge";
        EXPECT_TRUE(Covers(mesh, lowerLeft + glm::vec2(1.0f, c.size.y * 0.5f)))
            << c.name << ": left edge";
        EXPECT_FALSE(Covers(mesh, lowerLeft + glm::vec2(width + 1.0f, c.size.y * 0.5f)))
            << c.name << ": nothing beyond the fill";
        world.DestroyAtOnce(image.GetSceneObject());
    }
}

namespace {

// The colour the rasteriser gives the point: the covering triangle's vertex colours, mixed by
// the point's barycentric weights.
glm::vec4 ColourAt(const std::vector<UIVertex>& mesh, glm::vec2 p) {
    for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
        const glm::vec2 a(mesh[i].position);
        const glm::vec2 b(mesh[i + 1].position);
        const glm::vec2 c(mesh[i + 2].position);
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        // A triangle without area would make the weights below divide by zero.
        if (std::abs(area) < 1e-9f) {
            continue;
        }
        // Both the numerator and the area change sign with the winding, so the weights come out
        // the same for either.
        const float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
        const float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
        const float wa = 1.0f - wb - wc;
        // The small slack keeps points that lie on an edge, such as those at heights 0 and 1, from
        // being lost to rounding.
        if (wa >= -1e-5f && wb >= -1e-5f && wc >= -1e-5f) {
            return (glm::vec4(mesh[i].color) * wa + glm::vec4(mesh[i + 1].color) * wb +
                    glm::vec4(mesh[i + 2].color) * wc) /
                   255.0f;
        }
    }
    // No colour has negative channels, so a point outside the mesh fails the comparison with any
    // expected colour.
    return glm::vec4(-1.0f);
}

}  // namespace

TEST_F(UiTest, GradientImagesShadeFromBottomToTopByTheirExponent) {
    const glm::vec4 top(0.31f, 0.66f, 1.0f, 1.0f);
    const glm::vec4 bottom(0.80f, 0.92f, 1.0f, 1.0f);
    for (const float exponent : {0.6f, 1.0f, 2.5f}) {
        auto& image = Box("Sky", {500, 500}, {200, 1000});
        image.SetGradient(true);
        image.SetGradientTop(top);
        image.SetGradientBottom(bottom);
        image.SetGradientExponent(exponent);
        ui().UpdateLayout();
        const auto& mesh = image.GetMesh();
        EXPECT_NEAR(MeshArea(mesh), 200.0f * 1000.0f, 1.0f) << exponent;
        for (const float height : {0.0f, 0.01f, 0.05f, 0.2f, 0.5f, 0.8f, 0.97f, 1.0f}) {
            const glm::vec2 point(30.0f, -500.0f + 1000.0f * height);
            // Height 0 gives the bottom colour and 1 the top. At height 0.5 with exponent 2.5 the
            // weight is about 0.177, so red is 0.80 - 0.49 × 0.177, about 0.713.
            const glm::vec4 expected = glm::mix(bottom, top, std::pow(height, exponent));
            // Colour changes linearly inside a triangle, so a curved gradient can only be followed
            // by several strips; the heights near 0 test where the curve for 0.6 is steepest.
            const glm::vec4 drawn = ColourAt(mesh, point);
            for (int c = 0; c < 4; ++c) {
                // Within two levels of eight bits of the curve.
                EXPECT_NEAR(drawn[c], expected[c], 2.0f / 255.0f)
                    << "exponent " << exponent << ", height " << height << ", channel " << c;
            }
        }
        // A picture, when given, is shown instead.
        image.SetSprite(Sprite::FromPixels(1, 1, std::array<uint8_t, 4>{9, 9, 9, 255}.data()));
        ui().UpdateLayout();
        // Six vertices are a single quad, so the gradient's strips are gone.
        EXPECT_EQ(image.GetMesh().size(), 6u);
        world.DestroyAtOnce(image.GetSceneObject());
    }
}
