#include "GameUiFixture.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "game/GameTypes.h"
#include "game/input/InputManager.h"
#include "game/input/InputPanel.h"
#include "game/ui/IdleHint.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::TouchPhase;

// The shipped game canvas: the tutorial hint comes back to a player who touched once and
// then left the screen alone.
class IdleHintTest : public ShippedCanvasTest {
protected:
    float HintAlpha() {
        engine::Transform* hint = root->GetTransform().Find("Panels/Tutorial");
        EXPECT_NE(hint, nullptr);
        return hint ? hint->GetSceneObject().GetComponent<engine::ui::CanvasGroup>()->alpha : -1.0f;
    }
    void Touch(TouchPhase phase) { ShippedCanvasTest::Touch(phase, {540.0f, 700.0f}, 1, 3); }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(IdleHintTest, ATouchThenNothingBringsTheHintBackAndTheNextTouchTakesItAway) {
    ASSERT_NE(root, nullptr);
    Touch(TouchPhase::Began);  // starts the level; the hint shows, then fades
    Touch(TouchPhase::Ended);
    ASSERT_EQ(manager->LevelState(), State::Playing);
    Seconds(2.8f);
    EXPECT_LT(HintAlpha(), 0.5f) << "faded after its first showing";
    Seconds(1.0f);  // more than 3 s without a finger
    EXPECT_FLOAT_EQ(HintAlpha(), 1.0f);
    Touch(TouchPhase::Began);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);
    // Riding with the finger down is not idling.
    Seconds(6.0f);
    EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);
    Touch(TouchPhase::Ended);
    Seconds(3.5f);
    EXPECT_FLOAT_EQ(HintAlpha(), 1.0f) << "and it comes back each time";
}

// The first touch starts the level and is held: the hint never shows while the finger is
// down, neither while the screen fades in nor later; it shows once the finger has been off
// the screen for a while.
TEST_F(IdleHintTest, AFingerHeldFromTheStartNeverSeesTheHint) {
    ASSERT_NE(root, nullptr);
    Touch(TouchPhase::Began);
    ASSERT_EQ(manager->LevelState(), State::Playing);
    float shown = 0.0f;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Frames(1);
        shown = std::max(shown, HintAlpha());
    }
    EXPECT_EQ(shown, 0.0f);
    Touch(TouchPhase::Ended);
    Seconds(3.5f);
    EXPECT_FLOAT_EQ(HintAlpha(), 1.0f);
    Touch(TouchPhase::Began);
    EXPECT_EQ(HintAlpha(), 0.0f) << "gone in the frame the finger comes down";
}

// The built-in player's finger touches no screen, but the hint hears it as a finger: held, the
// hint stays away; lifted for a while, it comes back.
TEST_F(IdleHintTest, TheBuiltInFingerCountsAsAFinger) {
    ASSERT_NE(root, nullptr);
    InputPanel* panel = world.FindObjectOfType<InputPanel>();
    ASSERT_NE(panel, nullptr);
    panel->PressBuiltInFinger({1.0f, 1.0f});
    ASSERT_EQ(manager->LevelState(), State::Playing) << "the finger starts the level";
    EXPECT_TRUE(InputManager::Instance()->HasInputStarted());
    float shown = 0.0f;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        panel->DragBuiltInFinger({frame % 2 == 0 ? 0.05f : -0.05f, 0.0f});
        Frames(1);
        shown = std::max(shown, HintAlpha());
    }
    EXPECT_EQ(shown, 0.0f);
    panel->LiftBuiltInFinger();
    EXPECT_FALSE(InputManager::Instance()->HasInputStarted());
    Seconds(3.5f);
    EXPECT_FLOAT_EQ(HintAlpha(), 1.0f);
    panel->PressBuiltInFinger({1.0f, 1.0f});
    Frames(1);
    EXPECT_EQ(HintAlpha(), 0.0f);
}

TEST_F(IdleHintTest, TheReadyScreenWaitsWithoutIt) {
    ASSERT_NE(root, nullptr);
    Seconds(6.0f);
    EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);
}

}  // namespace
