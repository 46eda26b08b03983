/*
 * Checks that a canvas written as JSON becomes live UI objects with the values, layout and
 * references it states, and that a live copy and a saved file keep them. The fixture registers the
 * UI types, halves the screen and holds the asset database and fault report that the tests share
 * with Load. Text goes through Load to a template, Instantiate builds the objects, and Child
 * reaches into the tree by path. Where positions are checked, a frame runs first. The
 * parameterised test instead wraps one bad field in a small template and expects no result and a
 * fault naming its place.
 */
#include "UiFixture.h"
#include "engine/data/Data.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine::ui;
using engine::AssetDatabase;
using engine::DataReport;
using engine::SceneObject;

// A screen canvas at the reference resolution with a title label pinned to the top, a coin
// badge in the lower-left corner, a group, a button tinting its badge and a slider.
constexpr const char* kHud = R"({
  "type": "Template",
  "root": {
    "name": "Hud",
    "components": [
      { "type": "Canvas", "fields": { "referenceResolution": [1080, 1920], "widthOrHeightBlend": 1,
                                      "drawOrder": 3 } },
      { "type": "CanvasGroup", "fields": { "alpha": 0.5, "interactable": false } }
    ],
    "children": [
      { "name": "Title", "components": [
        { "type": "RectTransform", "fields": {
          "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
          "positionFromAnchor": [0, -120], "sizeBeyondAnchors": [600, 160] } },
        { "type": "Text", "fields": {
          "text": "COMPLETE!", "fontSize": 110, "bold": true, "alignment": "UpperCenter",
          "color": "#FFD23F", "outlineColor": "#1A1A2E", "outlineWidth": 6,
          "catchesPointers": false } },
        { "type": "Outline", "fields": { "effectColor": "#00000080", "effectDistance": [4, -4] } } ] },
      { "name": "Coin", "components": [
        { "type": "RectTransform", "fields": {
          "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
          "positionFromAnchor": [40, 60], "sizeBeyondAnchors": [128, 128] } },
        { "type": "Image", "fields": {
          "sprite": "sprites/coin.png", "color": [1, 0.5, 0.25, 1], "type": "Filled",
          "fillMethod": "Horizontal", "fillAmount": 0.25, "fillOrigin": 1 } },
        { "type": "Button", "fields": { "targetGraphic": "Coin", "pressedColor": "#808080" } } ] },
      { "name": "Bar", "components": [
        { "type": "RectTransform", "fields": {
          "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeBeyondAnchors": [-100, 40] } },
        { "type": "Slider", "fields": {
          "fillRect": "Bar/Fill", "minValue": 0, "maxValue": 10, "value": 4, "wholeNumbers": true } },
        { "type": "CircularProgress", "fields": { "progress": 0.626, "thickness": 0.3, "segments": 48 } } ],
        "children": [ { "name": "Fill", "components": [
          { "type": "RectTransform" }, { "type": "Image" } ] } ] }
    ]
  }
})";

class UiTypesTest : public TestWorld {
protected:
    // Registration comes first because the loader must know the component types named in the
    // templates. The constructor runs for each test, so RegisterUiTypes has to stand being called
    // repeatedly in one process.
    UiTypesTest() {
        engine::RegisterUiTypes();
        engine::Screen::Of(world).SetSize({540, 960});  // half the reference resolution
        world.GetSystem<UISystem>().SetRenderingEnabled(false);
    }

    // Gives null when the text is refused, with the reasons left in report. The path is the name
    // the text is loaded under, and it reappears at the front of fault messages, which
    // UiBadFieldTest relies on. The shared pointer keeps the template alive after the temporary
    // load result is gone.
    std::shared_ptr<const engine::ObjectTemplate> Load(const std::string& text) {
        return assets.LoadText("templates/ui/hud.json", text, report).objects;
    }

    // The path starts below root, so "Bar/Fill" is a grandchild and root's own name is left out.
    // It must name an existing object. EXPECT is used because gtest's ASSERT macros cannot be used
    // in a function that returns a value.
    SceneObject& Child(SceneObject& root, const char* path) {
        engine::Transform* found = root.GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetSceneObject();
    }

    AssetDatabase assets{"assets"};
    // Both loading and saving write here, so a check of it covers each step so far in the test.
    // Each test has its own fixture and starts with an empty report.
    DataReport report;
};

TEST_F(UiTypesTest, ACanvasTemplateLoadsAndLaysOutAsWritten) {
    const auto hud = Load(kHud);
    ASSERT_TRUE(hud) << report.ToString();
    SceneObject& root = engine::Instantiate(*hud);
    Frames(1);

    Canvas* canvas = root.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->drawOrder, 3);
    // 960 / 1920 = 0.5 by height and 540 / 1080 = 0.5 by width, so the blend does not alter the
    // result. The pixel positions below are the template's canvas units times this factor.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_EQ(root.GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FALSE(root.GetComponent<CanvasGroup>()->interactable);

    // The title hangs 120 canvas units (60 pixels) below the top edge, centred.
    Text* title = Child(root, "Title").GetComponent<Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "COMPLETE!");
    EXPECT_EQ(title->FontSize(), 110.0f);
    EXPECT_TRUE(title->Bold());
    EXPECT_EQ(title->Alignment(), TextAnchor::UpperCenter);
    EXPECT_FALSE(title->CatchesPointers());
    EXPECT_EQ(title->OutlineWidth(), 6.0f);
    // Hex colours are read as bytes over 255, so the first pair of #1A1A2E gives red 0x1A / 255.
    EXPECT_NEAR(title->OutlineColor().r, 0x1A / 255.0f, 1e-6f);
    EXPECT_NEAR(title->Color().g, 0xD2 / 255.0f, 1e-6f);
    glm::vec3 corners[4];
    title->GetRectTransform().GetWorldCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right, with y growing upwards. The title
    // is 600 x 160 units, or 300 x 80 pixels, centred on x = 270.
    EXPECT_NEAR(corners[0].x, 270.0f - 150.0f, 0.01f);
    EXPECT_NEAR(corners[2].x, 270.0f + 150.0f, 0.01f);
    EXPECT_NEAR(corners[2].y, 960.0f - 60.0f, 0.01f);
    EXPECT_NEAR(corners[0].y, 960.0f - 60.0f - 80.0f, 0.01f);
    Outline* outline = Child(root, "Title").GetComponent<Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->EffectDistance(), glm::vec2(4.0f, -4.0f));
    EXPECT_NEAR(outline->EffectColor().a, 0x80 / 255.0f, 1e-6f);

    Image* coin = Child(root, "Coin").GetComponent<Image>();
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->GetSprite(), nullptr);
    EXPECT_EQ(coin->GetSprite()->name, "sprites/coin.png");
    EXPECT_EQ(coin->Type(), ImageType::Filled);
    EXPECT_EQ(coin->GetFillMethod(), FillMethod::Horizontal);
    EXPECT_EQ(coin->FillAmount(), 0.25f);
    EXPECT_EQ(coin->FillOrigin(), 1);
    // A colour written as an array is taken as it stands, without the division by 255 that hex
    // colours get.
    EXPECT_EQ(coin->Color(), glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    coin->GetRectTransform().GetWorldCorners(corners);
    // Anchor and pivot are both the lower-left corner, so the position is that corner itself: 40
    // and 60 units give 20 and 30 pixels. The 128 unit width adds 64 pixels, which puts the right
    // edge at 84.
    EXPECT_NEAR(corners[0].x, 20.0f, 0.01f);
    EXPECT_NEAR(corners[0].y, 30.0f, 0.01f);
    EXPECT_NEAR(corners[2].x, 84.0f, 0.01f);
    Button* button = Child(root, "Coin").GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // The template names an object by its path from the root, and the field resolves to the
    // graphic on it, here the image beside the button.
    EXPECT_EQ(button->targetGraphic.Get(), coin);
    EXPECT_NEAR(button->pressedColor.r, 128 / 255.0f, 1e-6f);

    Slider* slider = Child(root, "Bar").GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->fillRect.Get(), Child(root, "Bar/Fill").GetComponent<RectTransform>());
    EXPECT_EQ(slider->maxValue, 10.0f);
    EXPECT_TRUE(slider->wholeNumbers);
    EXPECT_EQ(slider->Value(), 4.0f);
    // (4 - 0) / (10 - 0) = 0.4. The template gives Fill no anchors, so this value comes from the
    // slider.
    EXPECT_EQ(slider->fillRect->AnchorMax().x, 0.4f) << "the fill shows the value";
    CircularProgress* ring = Child(root, "Bar").GetComponent<CircularProgress>();
    ASSERT_NE(ring, nullptr);
    EXPECT_FLOAT_EQ(ring->Progress(), 0.626f);
    EXPECT_EQ(ring->Segments(), 48);
    // Stretched across the canvas less 50 units a side: 980 units, 490 pixels.
    Child(root, "Bar").GetComponent<RectTransform>()->GetWorldCorners(corners);
    EXPECT_NEAR(corners[2].x - corners[0].x, 490.0f, 0.01f);
}

TEST_F(UiTypesTest, ACopyOfALiveCanvasKeepsEveryValueAndPointsAtItsOwnParts) {
    const auto hud = Load(kHud);
    ASSERT_TRUE(hud) << report.ToString();
    SceneObject& original = engine::Instantiate(*hud);
    // Changed before copying, so the copy can only read "Level 7" if it is taken from the live
    // object; the template still says "COMPLETE!".
    Child(original, "Title").GetComponent<Text>()->SetText("Level 7");
    SceneObject& copy = engine::Instantiate(original);
    Frames(1);
    Text* title = Child(copy, "Title").GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Level 7");
    EXPECT_EQ(title->FontSize(), 110.0f);
    EXPECT_EQ(Child(copy, "Title").GetComponent<RectTransform>()->PositionFromAnchor(),
              glm::vec2(0.0f, -120.0f));
    Image* coin = Child(copy, "Coin").GetComponent<Image>();
    EXPECT_EQ(coin->GetSprite(), Child(original, "Coin").GetComponent<Image>()->GetSprite())
        << "copies share the picture";
    // The reference must move to the copy's own image. If it still led to the original's, pressing
    // the copied button would tint the wrong canvas.
    EXPECT_EQ(Child(copy, "Coin").GetComponent<Button>()->targetGraphic.Get(), coin);
    EXPECT_EQ(Child(copy, "Bar").GetComponent<Slider>()->Value(), 4.0f);
}

TEST_F(UiTypesTest, SavingWritesTheSameValuesBack) {
    const auto hud = Load(kHud);
    ASSERT_TRUE(hud) << report.ToString();
    SceneObject& original = engine::Instantiate(*hud);
    // Faults met while saving go into the same report, so it is checked before the text is read
    // back.
    const engine::Json saved = engine::SaveTemplate(original, report);
    ASSERT_TRUE(report.Ok()) << report.ToString();
    const auto reread = Load(saved.dump());
    ASSERT_TRUE(reread) << report.ToString();
    SceneObject& copy = engine::Instantiate(*reread);
    const Text& a = *Child(original, "Title").GetComponent<Text>();
    const Text& b = *Child(copy, "Title").GetComponent<Text>();
    EXPECT_EQ(b.GetText(), a.GetText());
    // Compared exactly: a channel such as 0x1A / 255 must survive being written as text and parsed
    // again.
    EXPECT_EQ(b.OutlineColor(), a.OutlineColor());
    EXPECT_EQ(Child(copy, "Coin").GetComponent<Image>()->GetSprite()->name, "sprites/coin.png");
    EXPECT_EQ(Child(copy, "Coin").GetComponent<RectTransform>()->Pivot(), glm::vec2(0.0f));
}

// One faulty field: the component type, its whole "fields" object as raw JSON, and the fault
// expected.
struct BadField {
    const char* component;
    const char* fields;
    const char* fault;  // the place and the message, after the file name
};

// WithParamInterface adds the parameter to the existing fixture, so the bad fields go through the
// same Load and report as the good template.
class UiBadFieldTest : public UiTypesTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(UiBadFieldTest, IsReportedWithItsFileAndPlace) {
    engine::Log::SetConsoleEnabled(false);
    // The component under test is the first one of the root's first child, which fixes the
    // /root/children/0/components/0 part of the expected place.
    const std::string text = std::string(R"({"type": "Template", "root": {"name": "Hud",
        "components": [{"type": "Canvas"}], "children": [{"name": "Part", "components": [
        {"type": ")") + GetParam().component +
                             R"(", "fields": )" + GetParam().fields + "}]}]}}";
    EXPECT_FALSE(Load(text));
    // The console setting outlives the test, so it is put back here. The expectation above does
    // not end the test when it fails, so this line is still reached.
    engine::Log::SetConsoleEnabled(true);
    const std::string expected =
        std::string("templates/ui/hud.json: /root/children/0/components/0/fields/") +
        GetParam().fault;
    // Only a part of the report has to match. A fault such as "alignment: " therefore pins the
    // place and leaves the wording open, while "fontSiz: unknown field 'fontSiz' of Text" pins
    // both.
    EXPECT_TRUE(report.Contains(expected)) << "expected: " << expected << "\ngot:\n"
                                           << report.ToString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, UiBadFieldTest,
    ::testing::Values(
        BadField{"Text", R"({"fontSiz": 40})", "fontSiz: unknown field 'fontSiz' of Text"},
        BadField{"Text", R"({"alignment": "Middle"})", "alignment: "},
        BadField{"Text", R"({"outlineColor": "black"})", "outlineColor: "},
        BadField{"Image", R"({"sprite": "../secret.png"})", "sprite: "},
        BadField{"Image", R"({"sprite": "sprites/none.png"})", "sprite: file 'sprites/none.png'"},
        BadField{"Image", R"({"sprite": "settings/JumpSettings.json"})",
                 "sprite: 'settings/JumpSettings.json' is not a readable image"},
        BadField{"Image", R"({"fillAmount": "full"})", "fillAmount: "},
        BadField{"RectTransform", R"({"sizeBeyondAnchors": [1, 2, 3]})", "sizeBeyondAnchors: "},
        BadField{"Button", R"({"targetGraphic": "Nowhere"})", "targetGraphic: "},
        BadField{"Slider", R"({"direction": "Sideways"})", "direction: "}),
    [](const ::testing::TestParamInfo<BadField>& info) {
        // Gives names such as Text0 and Image3. The index is needed because components repeat and
        // gtest wants each name in a suite to be unique.
        return std::string(info.param.component) + std::to_string(info.index);
    });

}  // namespace
