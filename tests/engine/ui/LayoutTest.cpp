/*
 * Checks how the UI turns anchors, pivots, sizes and scales into rectangles, and how the laid-out
 * graphics are gathered into batches. A test changes transforms or components, calls UpdateLayout,
 * then reads rectangles or world corners; the batch tests call BuildBatches after that and read
 * its counts. Unless a test sets another screen size, the fixture's canvas measures 1080 × 1920
 * units, and the expected numbers build on that. Corner 0 is the lower left and corner 2 the upper
 * right.
 */
#include "UiFixture.h"

#include <glm/gtc/epsilon.hpp>

using namespace engine::ui;

namespace {

::testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    // Both axes must be within the tolerance; on failure the two points are printed.
    if (glm::all(glm::epsilonEqual(actual, expected, tolerance))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") != ("
                                         << expected.x << ", " << expected.y << ")";
}

}  // namespace

TEST(CanvasScale, FitsTheReferenceResolutionBetweenWidthAndHeight) {
    struct Case {
        glm::vec2 screen;
        // 0 follows the width ratio, 1 the height ratio, and values between blend the two
        // geometrically.
        float match;
        float expected;
    } cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{540, 960}, 0.0f, 0.5f},
        {{1080, 1080}, 0.0f, 1.0f},
        {{1080, 1080}, 1.0f, 0.5625f},
        {{1080, 1080}, 0.5f, 0.75f},  // the geometric mean of 1 and 0.5625
        {{0, 0}, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        // A square screen of 1080 has ratios of 1 and 1080 / 1920 = 0.5625, whose geometric mean
        // is 0.75. A screen without size gives 1 rather than 0.
        EXPECT_NEAR(CanvasScaleFactor(c.screen, {1080, 1920}, c.match), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(UiTest, ScreenCanvasCoversTheScreenInReferenceUnits) {
    // Half the reference resolution on both axes, so the scale is 0.5 and the canvas still
    // measures 540 / 0.5 by 960 / 0.5 units.
    ui().SetScreenSize({540, 960});
    ui().UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_TRUE(Near(canvas->Size(), {1080, 1920}));
    // Element transforms read in screen pixels.
    auto& image = Box("Box", {540, 960}, {100, 100});
    ui().UpdateLayout();
    // The box's centre at (540, 960) units, times 0.5.
    EXPECT_TRUE(Near(glm::vec2(image.GetTransform().Position()), {270, 480}));
}

TEST_F(UiTest, AnchorsPivotAndSizeBeyondAnchorsPlaceTheRectangle) {
    auto& object = Make("Panel", &canvas->GetTransform());
    auto& rect = object.AddComponent<RectTransform>();
    // Stretched across the top with 100 units of margin, 200 tall, hanging from the top.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeBeyondAnchors({-200, 200});
    rect.SetPositionFromAnchor({0, -50});
    ui().UpdateLayout();
    // The anchors span 1080 units and -200 is added, which leaves 880, centred on x = 540: from
    // 100 to 980. The pivot on the top edge sits 50 below 1920, so the box runs from 1870 down to
    // 1670.
    EXPECT_TRUE(Near(rect.GetRect().size, {880, 200}));
    glm::vec3 corners[4];
    rect.GetWorldCorners(corners);
    EXPECT_TRUE(Near(glm::vec2(corners[0]), {100, 1670}));
    EXPECT_TRUE(Near(glm::vec2(corners[2]), {980, 1870}));
}

TEST_F(UiTest, ChildrenFollowTheirParentAndItsScale) {
    auto& parent = Box("Parent", {540, 960}, {400, 400});
    auto& child = Make("Child", &parent.GetTransform()).AddComponent<Image>();
    auto& rect = child.GetRectTransform();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetSizeBeyondAnchors({50, 50});
    // The parent's half size of 200 shrinks to 100, which puts its top-right corner at (640,
    // 1060). The child's 50 units shrink to 25, so its other corner is at (615, 1035).
    parent.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    ui().UpdateLayout();
    glm::vec3 corners[4];
    rect.GetWorldCorners(corners);
    // The parent's top-right corner, scaled about the parent's centre.
    EXPECT_TRUE(Near(glm::vec2(corners[2]), {640, 1060}));
    EXPECT_TRUE(Near(glm::vec2(corners[0]), {615, 1035}));
}

TEST_F(UiTest, OffsetsAndSizeWithCurrentAnchors) {
    auto& rect = Make("Bar", &canvas->GetTransform()).AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    // Offsets run from the anchored corners to the rectangle's own. The width is 1080 - 20 - 30 =
    // 1030 and the height, with both anchors at the bottom, is 90 - 10 = 80.
    rect.SetOffsetMin({20, 10});
    rect.SetOffsetMax({-30, 90});
    ui().UpdateLayout();
    EXPECT_TRUE(Near(rect.GetRect().size, {1030, 80}));
    EXPECT_TRUE(Near(rect.OffsetMin(), {20, 10}));
    EXPECT_TRUE(Near(rect.OffsetMax(), {-30, 90}));
    // The given width is the final one, whatever the anchors span, so the size beyond the anchors
    // has to become 300 - 1080 = -780. The height is left alone.
    rect.SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
    ui().UpdateLayout();
    EXPECT_TRUE(Near(rect.GetRect().size, {300, 80}));
}

TEST_F(UiTest, PresetsSetAnchorsAndPivots) {
    struct Case {
        AnchorPreset preset;
        glm::vec2 min;
        glm::vec2 max;
        glm::vec2 pivot;
    } cases[] = {
        {AnchorPreset::TopLeft, {0, 1}, {0, 1}, {0, 1}},
        {AnchorPreset::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {AnchorPreset::BottomRight, {1, 0}, {1, 0}, {1, 0}},
        {AnchorPreset::HorizontalStretchTop, {0, 1}, {1, 1}, {0.5f, 1}},
        {AnchorPreset::HorizontalStretchBottom, {0, 0}, {1, 0}, {0.5f, 0}},
        {AnchorPreset::VerticalStretchLeft, {0, 0}, {0, 1}, {0, 0.5f}},
        {AnchorPreset::VerticalStretchRight, {1, 0}, {1, 1}, {1, 0.5f}},
        {AnchorPreset::FullRectStretch, {0, 0}, {1, 1}, {0.5f, 0.5f}},
    };
    // One rectangle serves all the cases, so each preset has to overwrite the anchors and pivot
    // left by the one before.
    auto& rect = Make("R", &canvas->GetTransform()).AddComponent<RectTransform>();
    for (const Case& c : cases) {
        ResetRect(rect, c.preset, true, false);
        EXPECT_TRUE(Near(rect.AnchorMin(), c.min)) << static_cast<int>(c.preset);
        EXPECT_TRUE(Near(rect.AnchorMax(), c.max)) << static_cast<int>(c.preset);
        EXPECT_TRUE(Near(rect.Pivot(), c.pivot)) << static_cast<int>(c.preset);
    }
    // A value that is not a preset is refused with an exception.
    EXPECT_THROW(SetAnchor(rect, static_cast<AnchorPreset>(16)), engine::Argument);
}

TEST_F(UiTest, ResetWithPositionZeroesOnlyTheStretchedOffsets) {
    auto& rect = Make("R", &canvas->GetTransform()).AddComponent<RectTransform>();
    rect.SetPositionFromAnchor({30, 40});
    rect.SetSizeBeyondAnchors({120, 60});
    // The difference of the two offsets is the height, 60 here. It is taken before the reset, for
    // the comparison at the end.
    const float offsetMinY = rect.OffsetMin().y;
    const float offsetMaxY = rect.OffsetMax().y;
    ResetRect(rect, AnchorPreset::HorizontalStretchTop, true, true);
    EXPECT_TRUE(Near(rect.AnchorMin(), {0, 1}));
    EXPECT_TRUE(Near(rect.AnchorMax(), {1, 1}));
    EXPECT_TRUE(Near(rect.Pivot(), {0.5f, 1}));
    // The preset stretches x only, so its offsets become zero and the rectangle fills the width.
    EXPECT_FLOAT_EQ(rect.OffsetMin().x, 0.0f);
    EXPECT_FLOAT_EQ(rect.OffsetMax().x, 0.0f);
    EXPECT_TRUE(Near(rect.PositionFromAnchor(), {0, 0}));
    // The vertical extent is kept; only the position moved.
    EXPECT_FLOAT_EQ(rect.OffsetMax().y - rect.OffsetMin().y, offsetMaxY - offsetMinY);
}

TEST_F(UiTest, ContentSizeFitterFollowsTheLabel) {
    auto& label = Make("Label", &canvas->GetTransform()).AddComponent<Text>();
    label.SetFontSize(50);
    label.SetText("Hi");
    auto& fitter = label.GetSceneObject().AddComponent<ContentSizeFitter>();
    // Only the horizontal axis is fitted; the other mode keeps its default.
    fitter.horizontalFit = FitMode::PreferredSize;
    ui().UpdateLayout();
    const float narrow = label.GetRectTransform().GetRect().size.x;
    EXPECT_NEAR(narrow, label.PreferredSize().x, 1e-3f);
    label.SetText("Hi there, rider");
    ui().UpdateLayout();
    // The first text has 2 characters and this one 15, so a width that is updated must grow well
    // past three times.
    EXPECT_GT(label.GetRectTransform().GetRect().size.x, narrow * 3);
    // Height is not fitted.
    EXPECT_FLOAT_EQ(label.GetRectTransform().GetRect().size.y, 100.0f);
}

TEST_F(UiTest, InactiveChildrenAreNotLaidOutOrDrawn) {
    auto& shown = Box("Shown", {100, 100}, {10, 10});
    auto& hidden = Box("Hidden", {200, 100}, {10, 10});
    // Deactivating the object and, further down, disabling only the component must both take a
    // graphic out of the batch. One visible box leaves 6 vertices, none leaves 0.
    hidden.GetSceneObject().SetActive(false);
    ui().UpdateLayout();
    ui().BuildBatches();
    EXPECT_EQ(ui().BatchVertexCount(), 6u);
    shown.SetEnabled(false);
    ui().UpdateLayout();
    ui().BuildBatches();
    EXPECT_EQ(ui().BatchVertexCount(), 0u);
}

TEST_F(UiTest, GroupOpacityMultipliesWithoutRebuildingMeshes) {
    auto& group = Make("Group", &canvas->GetTransform()).AddComponent<CanvasGroup>();
    auto& image = Box("Box", {100, 100}, {10, 10}, &group.GetTransform());
    image.SetColor({1, 0, 0, 0.5f});
    group.alpha = 0.5f;
    ui().UpdateLayout();
    ui().BuildBatches();
    ASSERT_EQ(ui().BatchVertexCount(), 6u);
    // At half opacity the quad is still batched; at zero it is left out instead of being drawn
    // invisibly.
    group.alpha = 0.0f;
    ui().UpdateLayout();
    ui().BuildBatches();
    EXPECT_EQ(ui().BatchVertexCount(), 0u);
}

TEST_F(UiTest, ImagesAndLabelsOfACanvasShareOneDrawCall) {
    // Boxes and labels alternate as siblings, so a break between the two kinds would cost up to
    // twenty draw calls instead of one.
    for (int i = 0; i < 10; ++i) {
        Box("Box", {50.0f + i * 60.0f, 100}, {40, 40});
        auto& label = Make("Label", &canvas->GetTransform()).AddComponent<Text>();
        label.SetText("42");
    }
    ui().UpdateLayout();
    ui().BuildBatches();
    EXPECT_EQ(ui().BatchDrawCallCount(), 1u);
}

TEST_F(UiTest, WorldCanvasFacesTheCamera) {
    auto& cameraObject = Make("Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.GetTransform().SetEulerAngles({0, 30, 0});
    auto& worldCanvasObject = Make("Label canvas");
    auto& worldCanvas = worldCanvasObject.AddComponent<Canvas>();
    worldCanvas.renderMode = RenderMode::WorldSpace;
    worldCanvas.faceCamera = true;
    worldCanvas.GetRectTransform().SetSizeBeyondAnchors({2, 1});
    worldCanvasObject.GetTransform().SetPosition({0, 0, 10});
    ui().UpdateLayout();
    const glm::vec3 forward = worldCanvasObject.GetTransform().Forward();
    // Both forwards are unit vectors, so 1 means the same direction. The canvas copies the
    // camera's heading rather than turning toward its position: the z axis, along which the canvas
    // was placed, is 30 degrees off the camera's forward and would give only about 0.87.
    EXPECT_NEAR(glm::dot(forward, camera.GetTransform().Forward()), 1.0f, 1e-4f);
    // A world canvas keeps the size of its own rectangle and does not take the screen's.
    EXPECT_TRUE(Near(worldCanvas.Size(), {2, 1}));
}
