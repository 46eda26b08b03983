// Panels inside a safe area keep clear of what covers the screen's edges, at any canvas scale.
#include "UiFixture.h"

namespace {

class SafeAreaTest : public UiTest {};

TEST_F(SafeAreaTest, TheRectangleIsTheScreenLessTheInsetsAtEveryScale) {
    const struct {
        glm::ivec2 screen;
        glm::vec4 insets;  // left, bottom, right, top, in pixels
    } cases[] = {{{1080, 1920}, {0, 0, 0, 0}},
                 {{1080, 2400}, {0, 60, 0, 130}},  // a notch at the top, a bar at the bottom
                 {{720, 1600}, {20, 30, 40, 90}},
                 {{1280, 720}, {80, 0, 80, 0}}};  // landscape: the notch at a side
    canvas->scaleMode = engine::ui::ScaleMode::ShortSide;
    auto& panels = Make("Panels", &canvas->GetTransform());
    panels.AddComponent<engine::ui::RectTransform>();
    panels.AddComponent<engine::ui::SafeArea>();
    for (const auto& c : cases) {
        engine::Screen::Of(world).SetSize(c.screen);
        engine::Screen::Of(world).SetSafeAreaInsets(c.insets);
        Frames(1);  // the canvas takes its new scale
        Frames(1);  // the safe area follows it
        ui().UpdateLayout();
        glm::vec3 corners[4];
        panels.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, c.insets.x, 0.5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(corners[0].y, c.insets.y, 0.5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(corners[2].x, c.screen.x - c.insets.z, 0.5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(corners[2].y, c.screen.y - c.insets.w, 0.5f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(SafeAreaTest, NegativeInsetsCountAsNone) {
    engine::Screen::Of(world).SetSafeAreaInsets({-10, -5, 0, 3});
    EXPECT_EQ(engine::Screen::Of(world).SafeAreaInsets(), glm::vec4(0, 0, 0, 3));
}

}  // namespace
