#include "OffscreenGl.h"
#include "UiFixture.h"

#include "engine/platform/Application.h"
#include "support/Platform.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>
#include <algorithm>

#include <cstdlib>
#include <vector>

using namespace engine::ui;

namespace {

struct Pixels {
    glm::ivec2 size;
    std::vector<uint8_t> rgba;  // bottom-up rows
    glm::u8vec4 At(int x, int y) const {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // Pixels inside the screen rectangle [min, max) close to the colour.
    int Count(glm::vec2 min, glm::vec2 max, glm::u8vec4 color, int tolerance = 40) const {
        int count = 0;
        for (int y = std::max(0, static_cast<int>(min.y));
             y < std::min(size.y, static_cast<int>(max.y)); ++y) {
            for (int x = std::max(0, static_cast<int>(min.x));
                 x < std::min(size.x, static_cast<int>(max.x)); ++x) {
                const glm::u8vec4 p = At(x, y);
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
        world.DestroyImmediate(area.GetSceneObject());
    }
}
