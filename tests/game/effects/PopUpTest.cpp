/*
 * Shows pop-up texts through the effects manager, steps the world and checks parent, colour,
 * alpha, position, scale and lifetime. Tests that need exact numbers write them into popUpSettings
 * and call UseTestSettings before the text is shown. Frame counts stand for time at 60 frames a
 * second, so a count just short of or just past a duration brackets the event.
 */
#include "EffectsTestScene.h"

namespace {

using Devavuzavez::Effects::TextPopUp;

class PopUpTest : public EffectsTest {
protected:
    // Null for none and for more than one alike, so a test's null check also catches a duplicate.
    TextPopUp* OnlyPopUp() {
        std::vector<TextPopUp*> found;
        world.FindObjectsOfType<TextPopUp>(found);
        return found.size() == 1 ? found.front() : nullptr;
    }
};

TEST_F(PopUpTest, RewardTextIsShownInItsColourUnderTheContainer) {
    effects->ShowTextScreenSpace("+2", engine::Color(0.0f, 1.0f, 0.0f, 1.0f), -1);
    TextPopUp* popUp = OnlyPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->GetTransform().Parent(), &popUps->GetTransform());
    ASSERT_TRUE(popUp->textField);
    EXPECT_EQ(popUp->textField->GetText(), "+2");
    EXPECT_EQ(glm::vec3(popUp->textField->Color()), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(PopUpTest, FadeFollowsTheCurveFromOneDownToZero) {
    // The curve runs from 0.1 to 0.9, not 0 to 1: a start at 0.9 shows that it is read from its
    // right end, and the final alpha of 0 cannot be a value between its keys.
    effects->textPopUpOptions.fadeOutCurve = engine::FloatCurve({{0.0f, 0.1f}, {1.0f, 0.9f}});
    popUpSettings.FadeDuration = 1.0f;
    popUpSettings.DestroyAfterSeconds = 5.0f;
    UseTestSettings();
    effects->ShowTextScreenSpace("Nice!", -1);
    TextPopUp* popUp = OnlyPopUp();
    ASSERT_NE(popUp, nullptr);
    const engine::FloatCurve& curve = effects->GetTextPopUpOptions().FadeOutCurve();
    EXPECT_FLOAT_EQ(popUp->textField->Alpha(), curve.Evaluate(1.0f)) << "starts at the curve's end";
    float remaining = 1.0f;
    // Thirty steps of a sixtieth take remaining from 1 to about 0.5; it is an input to the curve,
    // not an alpha.
    for (int frame = 0; frame < 30; ++frame) {
        remaining -= engine::Time::DeltaTime();
        Frames(1);
    }
    EXPECT_NEAR(popUp->textField->Alpha(), curve.Evaluate(remaining), 1e-3f);
    Frames(40);
    EXPECT_EQ(popUp->textField->Alpha(), 0.0f) << "fully transparent once the fade has run";
}

TEST_F(PopUpTest, GamePopUpFadesOutThroughTheCurveAndGoes) {
    effects->textPopUpOptions.fadeOutCurve = engine::FloatCurve({{0.0f, 0.0f}, {0.6f, 1.0f}});
    // UseTestSettings is not called here: the durations come from the settings file the pop-up
    // names, so the frame counts below are worked out from s.
    effects->ShowTextScreenSpace("+1", engine::Color(0.0f, 1.0f, 0.0f, 1.0f), -1);
    TextPopUp* popUp = OnlyPopUp();
    ASSERT_NE(popUp, nullptr);
    const TextPopUpSettings& s = popUp->Settings();
    ASSERT_EQ(popUp->settings.Path(), kPopUpSettings) << "the template file names its settings";
    ASSERT_TRUE(s.applyFade);
    ASSERT_GT(s.FadeDuration, 0.1f);
    engine::Handle<engine::SceneObject> object(popUp->GetSceneObject());
    EXPECT_FLOAT_EQ(popUp->textField->Alpha(), 1.0f) << "opaque while the curve is at 1";
    const int fadeFrames = static_cast<int>(s.FadeDuration * 60.0f);
    Frames(fadeFrames * 3 / 4);
    const float late = popUp->textField->Alpha();
    EXPECT_GT(late, 0.0f);
    EXPECT_LT(late, 1.0f) << "fading";
    // The integer divisions round down, and the 3 makes up for it: a fade of 30 frames gets 22,
    // then 7 + 3, which is 32 in all.
    Frames(fadeFrames / 4 + 3);
    EXPECT_EQ(popUp->textField->Alpha(), 0.0f);
    Frames(static_cast<int>((s.DestroyAfterSeconds - s.FadeDuration) * 60.0f) + 2);
    EXPECT_FALSE(object) << "gone after its lifetime";
}

// (A negative FadeDuration no longer reaches a pop-up: its settings file is refused where the
// field's minimum of 0 is read.)
TEST_F(PopUpTest, FadeDurationOfZeroIsTransparentAtOnce) {
    popUpSettings.FadeDuration = 0.0f;
    UseTestSettings();
    effects->ShowTextScreenSpace("Zero", -1);
    TextPopUp* popUp = OnlyPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->textField->Alpha(), 0.0f);
}

TEST_F(PopUpTest, MovesUpFromItsOffsetAndIsDestroyedOnTime) {
    popUpSettings._localOffset = {10.0f, 20.0f, 0.0f};
    popUpSettings.UpDistance = 300.0f;
    popUpSettings.MoveUpDuration = 1.0f;
    popUpSettings.DestroyAfterSeconds = 1.5f;
    UseTestSettings();
    effects->ShowTextScreenSpace("Up", {0.0f, 0.0f}, -1);
    TextPopUp* popUp = OnlyPopUp();
    ASSERT_NE(popUp, nullptr);
    engine::Handle<engine::SceneObject> object(popUp->GetSceneObject());
    auto* rect = popUp->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rect->PositionFromAnchor(), glm::vec2(10.0f, 20.0f)) << "anchored (0, 0) + offset";
    // One frame beyond the one-second move: y has gone from 20 to 20 + 300.
    Frames(61);
    EXPECT_NEAR(rect->PositionFromAnchor().y, 320.0f, 1e-3f);
    EXPECT_NEAR(popUp->GetTransform().LocalPosition().y, 320.0f, 1e-3f)
        << "the canvas lays it out where it moved";
    // 86 frames are 1.43 s, short of the 1.5 s lifetime; the 6 after that make 92, or 1.53 s.
    Frames(25);
    EXPECT_TRUE(object) << "still alive before its lifetime";
    Frames(6);
    EXPECT_FALSE(object) << "destroyed after DestroyAfterSeconds";
}

TEST_F(PopUpTest, ScaleAnimationFollowsItsType) {
    using ScaleType = Devavuzavez::Effects::TextPopUpSettings::ScaleType;
    struct Case {
        ScaleType type;
        float endScale;
        bool changesOnTheWay;
    } cases[] = {{ScaleType::None, 1.0f, false},
                 {ScaleType::Linear, 1.5f, true},
                 {ScaleType::Punch, 1.0f, true}};
    popUpSettings.ScaleDuration = 0.5f;
    popUpSettings.DestroyAfterSeconds = 2.0f;
    for (const Case& c : cases) {
        popUpSettings.scaleType = c.type;
        UseTestSettings();
        effects->ShowTextScreenSpace("Scale", -1);
        TextPopUp* popUp = OnlyPopUp();
        ASSERT_NE(popUp, nullptr);
        engine::Transform& text = popUp->textField->GetTransform();
        const float startY =
            popUp->GetComponent<engine::ui::RectTransform>()->PositionFromAnchor().y;
        // Seven frames fall inside the 0.5 s scaling; with the next 30 they make 37, past its end
        // at 30. Punch ends back at 1, so only this early look tells it from None.
        Frames(7);
        EXPECT_EQ(text.LocalScale().x != 1.0f, c.changesOnTheWay) << static_cast<int>(c.type);
        Frames(30);
        EXPECT_NEAR(text.LocalScale().x, c.endScale, 1e-3f) << static_cast<int>(c.type);
        EXPECT_GT(popUp->GetComponent<engine::ui::RectTransform>()->PositionFromAnchor().y, startY)
            << "the move runs whatever the scale";
        // Its 2 s lifetime outlasts the 37 frames, and a second pop-up would make OnlyPopUp return
        // null in the next case.
        world.DestroyAtOnce(popUp->GetSceneObject());
    }
}

TEST_F(PopUpTest, WorldSpaceTextSitsAtTheCameraProjection) {
    engine::SceneObject& cameraObject = Make("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Hides the fixture's world for the rest of this test; OnlyPopUp still searches the fixture's.
    const glm::vec3 world(1.0f, 2.0f, 10.0f);
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    // Moving up would carry the text off the projected point before it is measured.
    popUpSettings.applyMoveUp = false;
    UseTestSettings();
    Frames(1);  // the canvas has been laid out once, as in a running game
    effects->ShowTextWorldSpace("Hit!", world, -1);
    TextPopUp* popUp = OnlyPopUp();
    ASSERT_NE(popUp, nullptr);
    Frames(1);
    const glm::vec3 placed = popUp->GetTransform().Position();
    EXPECT_NEAR(placed.x, screen.x, 1e-2f);
    EXPECT_NEAR(placed.y, screen.y, 1e-2f);
}

}  // namespace
