#include "OffscreenGl.h"
#include "UiFixture.h"

#include "engine/platform/Application.h"
#include "support/Platform.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>
#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine::ui;

namespace {

struct Pixels {
    glm::ivec2 size;
    std::vector<uint8_t> rgba;  // bottom-up rows
    glm::u8vec4 At(int x, int y) const {
        // Four bytes per pixel, row after row: in a 270 wide frame, (10, 2) starts at byte (2 *
        // 270 + 10) * 4 = 2200. There is no bounds check, so x and y must lie inside size.
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // Pixels inside the screen rectangle [min, max) close to the colour.
    int Count(glm::vec2 min, glm::vec2 max, glm::u8vec4 color, int tolerance = 40) const {
        // The rectangle is cut to the frame, so one that lies outside or is inverted counts 0.
        // Fractions are truncated: a span from 77.5 to 122.5 covers rows 77 to 121.
        int count = 0;
        for (int y = std::max(0, static_cast<int>(min.y));
             y < std::min(size.y, static_cast<int>(max.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(min.x));
                 x < std::min(size.x, static_cast<int>(max.x)); ++x) {
                const glm::u8vec4 p = At(x, y);
                // The byte differences are computed as int, so they can go negative without
                // wrapping. Alpha is not compared.
                if (std::abs(p.r - color.r) <= tolerance && std::abs(p.g - color.g) <= tolerance &&
                    std::abs(p.b - color.b) <= tolerance) {
                    ++count;
                }
            }
        }
        return count;
    }
};

void ScreenRect(RectTransform& rect, glm::vec2& min, glm::vec2& max) {
    glm::vec3 corners[4];
    // Corners 0 and 2 are the lower-left and upper-right ones. They bound the rectangle only while
    // it is not rotated.
    rect.GetWorldCorners(corners);
    min = glm::vec2(corners[0]);
    max = glm::vec2(corners[2]);
}

}  // namespace

TEST_F(UiTest, DrawsLabelButtonSliderAndProgressOffscreen) {
    SKIP_WITHOUT_OPENGL();
    OffscreenGl gl(270, 480);
    ASSERT_TRUE(gl.error.empty()) << "cannot make an offscreen GL context: " << gl.error;
    ui().SetRenderingEnabled(true);
    engine::Application app(world, gl.window.get());  // the screen follows the window

    const glm::vec4 yellow{1, 0.9f, 0, 1};
    auto& title = Make("Title", &canvas->GetTransform()).AddComponent<Text>();
    ResetRect(title.GetRectTransform(), AnchorPreset::HorizontalStretchTop, true, true);
    title.GetRectTransform().SetSizeBeyondAnchors({0, 300});
    title.SetText("COMPLETE!");
    title.SetFontSize(150);
    title.SetBold(true);
    title.SetColor(yellow);
    title.SetOutlineColor({0, 0, 0, 1});

    auto& button = Box("Continue", {540, 400}, {600, 180});
    button.SetColor({0.1f, 0.6f, 1.0f, 1});
    button.GetSceneObject().AddComponent<Button>();
    auto& buttonLabel = Make("Label", &button.GetTransform()).AddComponent<Text>();
    ResetRect(buttonLabel.GetRectTransform(), AnchorPreset::FullRectStretch, true, true);
    buttonLabel.SetText("Continue");
    buttonLabel.SetFontSize(80);

    auto& track = Box("Slider", {540, 900}, {800, 60});
    track.SetColor({0.2f, 0.2f, 0.2f, 1});
    auto& fill = Make("Fill", &track.GetTransform()).AddComponent<Image>();
    fill.SetColor({0, 1, 0, 1});
    auto& slider = track.GetSceneObject().AddComponent<Slider>();
    slider.fillRect = &fill.GetRectTransform();
    fill.GetRectTransform().SetSizeBeyondAnchors({0, 0});
    slider.SetValue(0.5f);

    auto& circleObject = Make("Circle", &canvas->GetTransform());
    auto& circle = circleObject.AddComponent<CircularProgress>();
    circle.GetRectTransform().SetSizeBeyondAnchors({500, 500});
    circle.GetRectTransform().SetPositionFromAnchor({0, 100});
    circle.SetColor({1, 0, 1, 1});
    circle.SetThickness(0.3f);
    circle.SetProgress(0.626f);

    ASSERT_TRUE(app.Step());  // world, then UI, into the frame target
    EXPECT_EQ(ui().LastDrawCalls(), 1u);
    Pixels pixels{gl.size, gl.ReadFrame()};
    ASSERT_EQ(pixels.rgba.size(), static_cast<size_t>(gl.size.x * gl.size.y) * 4);
    if (const char* path = std::getenv("MONORIDE_UI_SHOT")) {
        stbi_flip_vertically_on_write(1);
        stbi_write_png(path, gl.size.x, gl.size.y, 4, pixels.rgba.data(), gl.size.x * 4);
    }

    // The label: yellow glyphs with dark outlines inside its rectangle, none above or below.
    glm::vec2 min;
    glm::vec2 max;
    ScreenRect(title.GetRectTransform(), min, max);
    const int area = static_cast<int>((max.x - min.x) * (max.y - min.y));
    const int glyphPixels = pixels.Count(min, max, {255, 230, 0, 255});
    EXPECT_GT(glyphPixels, area / 30) << "label pixels missing";
    EXPECT_LT(glyphPixels, area / 2);
    EXPECT_EQ(pixels.Count({0, 0}, {270.0f, min.y}, {255, 230, 0, 255}), 0);
    // The middle row of the label crosses letters: dark outline pixels next to yellow ones.
    EXPECT_GT(pixels.Count(min, max, {0, 0, 0, 255}, 20), glyphPixels / 10);

    ScreenRect(button.GetRectTransform(), min, max);
    EXPECT_GT(pixels.Count(min, max, {26, 153, 255, 255}), (max.x - min.x) * (max.y - min.y) / 3);
    EXPECT_GT(pixels.Count(min, max, {255, 255, 255, 255}), 20) << "button label";

    ScreenRect(track.GetRectTransform(), min, max);
    const float middle = (min.x + max.x) * 0.5f;
    EXPECT_GT(pixels.Count(min, {middle - 2, max.y}, {0, 255, 0, 255}), 0);
    EXPECT_EQ(pixels.Count({middle + 2, min.y}, max, {0, 255, 0, 255}), 0);

    // The ring starts at the top and runs clockwise for 62.6%: the right side is lit, the
    // upper-left is not.
    ScreenRect(circle.GetRectTransform(), min, max);
    const glm::vec2 c = (min + max) * 0.5f;
    const float r = (max.x - min.x) * 0.5f * 0.85f;
    EXPECT_EQ(pixels.At(static_cast<int>(c.x + r), static_cast<int>(c.y)),
              glm::u8vec4(255, 0, 255, 255));
    EXPECT_NE(pixels.At(static_cast<int>(c.x - r * 0.7f), static_cast<int>(c.y + r * 0.7f)),
              glm::u8vec4(255, 0, 255, 255));
}

TEST_F(UiTest, WithoutAContextNothingIsDrawnButLayoutRuns) {
    ui().SetRenderingEnabled(true);
    auto& label = Make("Label", &canvas->GetTransform()).AddComponent<Text>();
    label.SetText("headless");
    Frames(2);
    EXPECT_EQ(ui().LastDrawCalls(), 0u);
    EXPECT_EQ(ui().BatchVertexCount(), 0u);  // no vertices built for nobody
    EXPECT_EQ(label.GetRectTransform().GetRect().size, glm::vec2(100.0f));
}

// A wholly transparent image (an input area over the screen) is still hit by the pointer but
// is not drawn: on a software rasteriser a full-screen quad of nothing costs a whole screen of
// blended pixels. Anything with some alpha left is drawn.
TEST_F(UiTest, WhollyTransparentGraphicsAreHitButNotDrawn) {
    SKIP_WITHOUT_OPENGL();
    OffscreenGl gl(270, 480);
    ASSERT_TRUE(gl.error.empty()) << "cannot make an offscreen GL context: " << gl.error;
    ui().SetRenderingEnabled(true);
    engine::Application app(world, gl.window.get());
    struct Case {
        float colorAlpha;
        float tintAlpha;
        bool drawn;
    };
    const Case cases[] = {{0.0f, 1.0f, false},
                          {1.0f, 0.0f, false},
                          {0.3f, 1.0f, true},
                          {1.0f, 0.3f, true},
                          {0.001f, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "colour alpha " << c.colorAlpha << ", tint alpha " << c.tintAlpha);
        auto& area = Box("InputArea", {540, 960}, {1080, 1920});
        area.SetColor({1, 1, 1, c.colorAlpha});
        area.SetTint({1, 1, 1, c.tintAlpha});
        ASSERT_TRUE(app.Step());
        EXPECT_EQ(ui().BatchVertexCount() > 0, c.drawn);
        EXPECT_EQ(ui().Raycast(glm::vec2(gl.size) * 0.5f), &area);  // window pixels
        world.DestroyAtOnce(area.GetSceneObject());
    }
}

namespace {

// Dark outline pixels met walking from `from` along `step` (one pixel or one diagonal pixel),
// counted from the first dark pixel to the first light one: the outline's width there.
float OutlineRun(const Pixels& pixels, glm::vec2 from, glm::vec2 step) {
    auto dark = [](glm::u8vec4 p) { return p.r < 60 && p.g < 60 && p.b < 60; };
    auto light = [](glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    int run = 0;
    glm::vec2 at = from;
    for (int i = 0; i < 400; ++i, at += step) {
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        if (x < 0 || y < 0 || x >= pixels.size.x || y >= pixels.size.y) {
            break;
        }
        const glm::u8vec4 p = pixels.At(x, y);
        if (dark(p)) {
            ++run;
        } else if (run > 0 && light(p)) {
            break;
        }
    }
    return static_cast<float>(run) * glm::length(step);
}

}  // namespace

// The outline inside the counter of an O is as wide across the diagonal as across the
// sides: outlines made of shifted copies are half as wide again on the diagonals, the notches
// players see inside C, G, O and S.
TEST_F(UiTest, OutlinesAreEquallyWideInsideRoundLetters) {
    SKIP_WITHOUT_OPENGL();
    OffscreenGl gl(270, 480);
    ASSERT_TRUE(gl.error.empty()) << "cannot make an offscreen GL context: " << gl.error;
    ui().SetRenderingEnabled(true);
    engine::Application app(world, gl.window.get());
    // A grey backdrop: neither the outline's dark nor the letter's white.
    Box("Backdrop", {540, 960}, {1080, 1920}).SetColor({0.5f, 0.5f, 0.5f, 1});
    auto& label = Make("Label", &canvas->GetTransform()).AddComponent<Text>();
    ResetRect(label.GetRectTransform(), AnchorPreset::FullRectStretch, true, true);
    label.SetText("O");
    label.SetFontSize(1000);
    label.SetBold(true);
    label.SetColor({1, 1, 1, 1});
    label.SetOutlineColor({0, 0, 0, 1});
    label.SetOutlineWidth(90);  // 22.5 screen pixels
    ASSERT_TRUE(app.Step());
    Pixels pixels{gl.size, gl.ReadFrame()};

    // The letter's centre: the middle of its white pixels.
    glm::ivec2 low(gl.size);
    glm::ivec2 high(0);
    for (int y = 0; y < gl.size.y; ++y) {
        for (int x = 0; x < gl.size.x; ++x) {
            const glm::u8vec4 p = pixels.At(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) {
                low = glm::min(low, glm::ivec2(x, y));
                high = glm::max(high, glm::ivec2(x, y));
            }
        }
    }
    ASSERT_LT(low.x, high.x) << "the letter is not drawn";
    const glm::vec2 centre = glm::vec2(low + high) * 0.5f;
    const float side = OutlineRun(pixels, centre, {1, 0});
    const float top = OutlineRun(pixels, centre, {0, 1});
    const float diagonal = OutlineRun(pixels, centre, {1, 1});
    EXPECT_NEAR(side, 22.5f, 4.0f);
    EXPECT_NEAR(top, 22.5f, 4.0f);
    // Along a ray from the centre an ellipse's edge is met a little aslant: some slack.
    EXPECT_LT(diagonal, side * 1.2f) << "side " << side << ", top " << top;
}

// A label that shrinks to fit keeps a long number inside its badge; one that does not spills.
TEST_F(UiTest, ShrinkToFitKeepsTheTextInsideItsRectangle) {
    struct Case {
        const char* text;
        bool shrink;
        bool inside;
    } cases[] = {{"7", true, true},
                 {"1000", true, true},
                 {"2147483647", true, true},
                 {"1000", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto& label = Make("Badge", &canvas->GetTransform()).AddComponent<Text>();
        label.GetRectTransform().SetSizeBeyondAnchors({130, 130});
        label.SetFontSize(70);
        label.SetBold(true);
        label.SetWordWrap(false);
        label.SetShrinkToFit(c.shrink);
        label.SetText(c.text);
        Frames(1);
        label.GetMesh();
        const Rect rect = label.GetRectTransform().GetRect();
        ASSERT_FALSE(label.Glyphs().empty());
        // Glyph quads carry the distance field's margin, the same on both sides of a letter:
        // their centres mark where the letters are.
        const GlyphQuad& first = label.Glyphs().front();
        const GlyphQuad& last = label.Glyphs().back();
        const float left = (first.min.x + first.max.x) * 0.5f;
        const float right = (last.min.x + last.max.x) * 0.5f;
        const float halfDigit = (first.max.y - first.min.y) * 0.25f;
        const bool inside = left - halfDigit >= rect.min.x && right + halfDigit <= rect.Max().x;
        EXPECT_EQ(inside, c.inside) << left << " .. " << right;
        if (c.shrink) {
            // Shrunk no more than it must: a short text keeps its size, a long one fills
            // most of the badge.
            const float height = first.max.y - first.min.y;
            if (std::string(c.text).size() == 1) {
                EXPECT_GT(height, 70.0f * 0.7f);
            } else {
                EXPECT_GT(right - left + 2.0f * halfDigit, rect.Width() * 0.7f);
            }
        }
        world.DestroyAtOnce(label.GetSceneObject());
    }
}

// Pictures are drawn with their own colours beside the glyph atlas, and a character first
// shown while playing (baked after the atlas went up) is drawn as well as the ones before it.
TEST_F(UiTest, PicturesAndGlyphsBakedLaterAreDrawn) {
    SKIP_WITHOUT_OPENGL();
    OffscreenGl gl(270, 480);
    ASSERT_TRUE(gl.error.empty()) << "cannot make an offscreen GL context: " << gl.error;
    ui().SetRenderingEnabled(true);
    engine::Application app(world, gl.window.get());
    const uint8_t rgba[] = {200, 40, 120, 255, 200, 40, 120, 255,
                            200, 40, 120, 255, 200, 40, 120, 255};
    auto& picture = Box("Picture", {540, 1600}, {400, 400});
    picture.SetSprite(Sprite::FromPixels(2, 2, rgba, "plum"));
    auto& label = Make("Label", &canvas->GetTransform()).AddComponent<Text>();
    ResetRect(label.GetRectTransform(), AnchorPreset::HorizontalStretchTop, true, true);
    label.GetRectTransform().SetSizeBeyondAnchors({0, 600});
    label.SetFontSize(400);
    label.SetColor({1, 1, 1, 1});

    // Latin first; then Cyrillic letters no other label has used, baked into the atlas after
    // it was first drawn.
    for (const char* text : {"HI", "\xd0\x96\xd0\x96"}) {
        SCOPED_TRACE(text);
        label.SetText(text);
        ASSERT_TRUE(app.Step());
        Pixels pixels{gl.size, gl.ReadFrame()};
        glm::vec2 min;
        glm::vec2 max;
        ScreenRect(label.GetRectTransform(), min, max);
        const int area = static_cast<int>((max.x - min.x) * (max.y - min.y));
        EXPECT_GT(pixels.Count(min, max, {255, 255, 255, 255}, 10), area / 20) << "glyphs missing";
        ScreenRect(picture.GetRectTransform(), min, max);
        EXPECT_EQ(
            pixels.At(static_cast<int>((min.x + max.x) / 2), static_cast<int>((min.y + max.y) / 2)),
            glm::u8vec4(200, 40, 120, 255));
    }
}

namespace {

// The pixels just inside a quad's border (screen pixels, whole ones only) that `bad` picks.
int BadBorderPixels(const Pixels& pixels, glm::vec2 min, glm::vec2 max, bool (*bad)(glm::u8vec4)) {
    const int x0 = std::max(0, static_cast<int>(std::ceil(min.x)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(min.y)));
    const int x1 = std::min(pixels.size.x - 1, static_cast<int>(std::floor(max.x)) - 1);
    const int y1 = std::min(pixels.size.y - 1, static_cast<int>(std::floor(max.y)) - 1);
    int count = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if ((x == x0 || x == x1 || y == y0 || y == y1) && bad(pixels.At(x, y))) {
                ++count;
            }
        }
    }
    return count;
}

}  // namespace

// A glyph's quad is cut down to its letter and the soft edge around it, never further: along
// the border of every quad cut down nothing of the letter shows yet, with and without an
// outline, and after the label was drawn smaller than when it was built. Large letters cover
// far fewer pixels than the whole baked padding would; small ones keep it.
TEST_F(UiTest, TrimmedGlyphQuadsKeepTheWholeSoftEdge) {
    SKIP_WITHOUT_OPENGL();
    OffscreenGl gl(540, 960);  // the canvas at half its reference size
    ASSERT_TRUE(gl.error.empty()) << "cannot make an offscreen GL context: " << gl.error;
    ui().SetRenderingEnabled(true);
    engine::Application app(world, gl.window.get());
    struct Case {
        const char* text;
        float fontSize;
        float outlineWidth;  // 0: none
        float laterScale;    // the label's scale once built at 1
    };
    const Case cases[] = {{"O", 24, 0, 1},     {"@", 96, 0, 1},     {"W", 400, 0, 1},
                          {"g", 96, 6, 1},     {"O", 400, 30, 1},   {"j", 24, 3, 1},
                          {"O", 400, 0, 0.3f}, {"Q", 200, 12, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << c.fontSize << ", outline "
                                        << c.outlineWidth << ", later scale " << c.laterScale);
        // Red letters with a blue outline on black.
        auto& label = Make("Label", &canvas->GetTransform()).AddComponent<Text>();
        ResetRect(label.GetRectTransform(), AnchorPreset::FullRectStretch, true, true);
        label.SetText(c.text);
        label.SetFontSize(c.fontSize);
        label.SetColor({1, 0, 0, 1});
        if (c.outlineWidth > 0) {
            label.SetOutlineColor({0, 0, 1, 1});
            label.SetOutlineWidth(c.outlineWidth);
        }
        ASSERT_TRUE(app.Step());
        if (c.laterScale != 1) {
            label.GetTransform().SetLocalScale(glm::vec3(c.laterScale));
            ASSERT_TRUE(app.Step());
        }
        Pixels pixels{gl.size, gl.ReadFrame()};
        ASSERT_EQ(label.Glyphs().size(), 1u);
        const std::vector<UIVertex>& mesh = label.GetMesh();
        ASSERT_EQ(mesh.size(), c.outlineWidth > 0 ? 12u : 6u);
        const glm::mat4& toScreen = label.GetTransform().LocalToWorldMatrix();
        const auto screen = [&](const UIVertex& v) {
            return glm::vec2(toScreen * glm::vec4(v.position, 1.0f));
        };
        int reds = 0;
        int trimmed = 0;
        for (int y = 0; y < pixels.size.y; ++y) {
            for (int x = 0; x < pixels.size.x; ++x) {
                reds += pixels.At(x, y).r > 0;
            }
        }
        ASSERT_GT(reds, 0) << "the letter is not drawn";
        for (size_t quad = 0; quad < mesh.size(); quad += 6) {
            // The first and third corners of a quad are its lower left and upper right.
            const glm::vec2 min = screen(mesh[quad]);
            const glm::vec2 max = screen(mesh[quad + 2]);
            const bool outline = mesh[quad].grow > 0;
            SCOPED_TRACE(outline ? "outline quad" : "letter quad");
            // Small letters keep their whole padding (less than their soft edge needs there).
            const glm::vec2 padded = label.Glyphs().front().max - label.Glyphs().front().min;
            const glm::vec2 drawn = mesh[quad + 2].position - mesh[quad].position;
            if (std::abs(drawn.x - padded.x) < 1e-3f && std::abs(drawn.y - padded.y) < 1e-3f) {
                continue;
            }
            ++trimmed;
            // The outline's quad: nothing at all on its border; the letter's: no red.
            const int bad =
                outline
                    ? BadBorderPixels(pixels, min, max,
                                      [](glm::u8vec4 p) { return p.r > 0 || p.g > 0 || p.b > 0; })
                    : BadBorderPixels(pixels, min, max, [](glm::u8vec4 p) { return p.r > 0; });
            EXPECT_EQ(bad, 0) << "quad " << min.x << "," << min.y << " .. " << max.x << ","
                              << max.y;
        }
        EXPECT_EQ(trimmed > 0, c.fontSize >= 96) << "quads cut down";
        if (c.fontSize >= 400 && c.outlineWidth == 0 && c.laterScale == 1) {
            const GlyphQuad& padded = label.Glyphs().front();
            const glm::vec2 trimmed = mesh[2].position - mesh[0].position;
            const glm::vec2 whole = padded.max - padded.min;
            EXPECT_LT(trimmed.x * trimmed.y, whole.x * whole.y * 0.8f);
        }
        world.DestroyAtOnce(label.GetSceneObject());
    }
}
