/*
 * Drives InputSystem directly, without a script. Tests queue SDL events or ready-made touches and
 * mouse buttons, step the world once to have them handled, and then read the state or the pointer
 * events that came out. Nothing queued is visible before that step, and states such as Began or a
 * button's down edge last a single frame, so the number of steps between queueing and checking
 * matters.
 */
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "support/TestWorld.h"

#include <SDL2/SDL_events.h>

#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::InputSystem;
using engine::TouchPhase;

// The tests read both through this reference and through the static Input calls, which take no
// world and have to answer from this one.
class InputFixture : public TestWorld {
protected:
    InputSystem& input = InputSystem::Of(world);
};

// SDL gives finger positions as fractions of the window from the top left, not as pixels. Fields
// not set here stay zero.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(InputFixture, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
    input.QueueEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
    world.Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    // The expected values fit a 540 by 960 screen: 0.25 * 540 = 135 and (1 - 0.25) * 960 = 720.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(135.0f, 720.0f));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Touch is its own path: the mouse saw nothing.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(0.0f));
}

// However many fingers the platform reports, ten count, said once; a lifted one makes room.
TEST_F(InputFixture, AtMostTenTouchesAtOnce) {
    // Has to exist before the first refused touch, or the message would be missed.
    engine::LogCapture log;
    for (int finger = 0; finger < 40; ++finger) {
        input.QueueTouch(finger, TouchPhase::Began, {10.0f, 10.0f});
    }
    world.Step();
    EXPECT_EQ(Input::TouchCount(), InputSystem::kMaxTouches);
    EXPECT_EQ(Input::GetTouch(9).fingerId, 9);
    // Lift and press are handled in the same step: finger 50 gets in although finger 3 ends only
    // in that frame. Finger 51 then finds ten down and is dropped.
    input.QueueTouch(3, TouchPhase::Ended, {10.0f, 10.0f});
    input.QueueTouch(50, TouchPhase::Began, {10.0f, 10.0f});
    world.Step();
    input.QueueTouch(51, TouchPhase::Began, {10.0f, 10.0f});
    world.Step();
    ASSERT_EQ(Input::TouchCount(), InputSystem::kMaxTouches);
    std::vector<int64_t> fingers;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        fingers.push_back(Input::GetTouch(i).fingerId);
    }
    EXPECT_EQ(fingers, (std::vector<int64_t>{0, 1, 2, 4, 5, 6, 7, 8, 9, 50}))
        << "the lifted finger's place went to the next one down";
    // 31 touches were refused, 10 to 39 and then 51, over two separate steps, yet there is one
    // message.
    EXPECT_EQ(log.Count("fingers down at once"), 1u);
}

TEST_F(InputFixture, TouchPhasesFollowFrames) {
    input.QueueTouch(1, TouchPhase::Began, {10.0f, 10.0f});
    world.Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    world.Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.QueueTouch(1, TouchPhase::Moved, {15.0f, 12.0f});
    input.QueueTouch(1, TouchPhase::Moved, {20.0f, 13.0f});
    world.Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // Both moves of the frame add up: (5, 2) and (5, 1) make (10, 3) from where the finger was a
    // frame ago.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10.0f, 3.0f));
    input.QueueTouch(1, TouchPhase::Ended, {21.0f, 13.0f});
    world.Step();
    ASSERT_EQ(input.TouchCount(), 1);  // seen ending for one frame, at its last position
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(21.0f, 13.0f));
    world.Step();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), engine::IndexOutOfRange);
}

TEST_F(InputFixture, MouseIsScaledToDrawablePixelsOnHighDensityWindows) {
    // 540 drawable pixels over a 270 wide window is a scale of 2, so the mouse at (10, 20) lands
    // on x 20 and y 960 - 40 = 920.
    engine::Screen::Of(world).SetSize({540, 960}, {270, 480});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    input.QueueEvent(e);
    world.Step();
    EXPECT_EQ(Input::MousePosition(), glm::vec2(20.0f, 920.0f));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    world.Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // Only the type changes; button and position are still those of the press.
    e.type = SDL_MOUSEBUTTONUP;
    input.QueueEvent(e);
    world.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputFixture, PointerEventsComeInTheOrderOfTheirInput) {
    std::vector<std::string> seen;
    input.OnPointerDown.Add([&](const engine::PointerEventData& p) {
        seen.push_back("down " + std::to_string(p.pointerId) + (p.isTouch ? " touch" : " mouse"));
    });
    input.OnPointerUp.Add([&](const engine::PointerEventData& p) {
        seen.push_back("up " + std::to_string(p.pointerId));
    });
    // Touch and mouse are mixed on purpose: events must come out in queue order, not grouped by
    // device. Finger 3 goes down and up within one step and still gives both events.
    input.QueueTouch(3, TouchPhase::Began, {1.0f, 1.0f});
    input.QueueMouseButton(0, true, {5.0f, 5.0f});
    input.QueueTouch(3, TouchPhase::Ended, {1.0f, 1.0f});
    input.QueueTouch(9, TouchPhase::Ended, {1.0f, 1.0f});  // never went down: ignored
    world.Step();
    input.QueueMouseButton(0, false, {5.0f, 5.0f});
    world.Step();
    // Touches carry their finger id, the left mouse button carries -1.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 3 touch", "down -1 mouse", "up 3", "up -1"}));
}

TEST_F(InputFixture, WithoutAReportedDensityTheScreenIsAPhones) {
    engine::Screen::Of(world).SetSize({1080, 2400});
    EXPECT_FLOAT_EQ(Input::ScreenDpi(), 1080.0f / 2.6f) << "the short side is 2.6 inches";
    engine::Screen::Of(world).SetReportedDpi(326.0f);
    EXPECT_EQ(Input::ScreenDpi(), 326.0f);
    // A density that is not positive counts as not reported, which brings back the estimate from
    // the screen size.
    engine::Screen::Of(world).SetReportedDpi(-1.0f);
    engine::Screen::Of(world).SetSize({2400, 1080});
    EXPECT_FLOAT_EQ(Input::ScreenDpi(), 1080.0f / 2.6f) << "in landscape too";
}

}  // namespace
