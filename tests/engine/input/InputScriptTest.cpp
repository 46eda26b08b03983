/*
 * Checks touch scripts from text to pointer events. The first half feeds script text to the parser
 * and looks at the touches or the one-line error that come back. The second half hands parsed
 * scripts to the world's player and steps the world, so touches pass through the same InputSystem
 * whose state and pointer callbacks the tests read. Script positions are fractions of the screen
 * with y counted from the top, while the input side gives pixels from the bottom left, so expected
 * values are flipped in y.
 */
#include "engine/core/Screen.h"
#include "engine/input/InputScript.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::InputScript;
using engine::InputScriptPlayer;
using engine::InputSystem;
using engine::TouchPhase;

// For scripts meant to be valid. A parse error fails the calling test with the parser's own
// message, but the test goes on with whatever script was filled in.
InputScript Parse(const std::string& text) {
    std::istringstream in(text);
    InputScript script;
    std::string error;
    EXPECT_TRUE(engine::ParseInputScript(in, "test.touches", script, error)) << error;
    return script;
}

TEST(InputScriptTest, ReadsTouchesAndSkipsCommentsAndBlankLines) {
    const InputScript script = Parse(
        "# a swipe to the right\n"
        "\n"
        "0.5 down 0 0.5 0.8   # press\n"
        "  0.9  move 0 0.85 0.8\n"
        "1.1 up 0 0.85 0.8\n");
    ASSERT_EQ(script.touches.size(), 3u);
    EXPECT_EQ(script.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(script.touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(script.touches[2].phase, TouchPhase::Ended);
    EXPECT_DOUBLE_EQ(script.touches[1].time, 0.9);
    EXPECT_EQ(script.touches[1].position, glm::vec2(0.85f, 0.8f));
    // Comment and blank lines count towards the line number: the third touch stands on the fifth
    // line of text.
    EXPECT_EQ(script.touches[2].line, 5);
    EXPECT_DOUBLE_EQ(script.Duration(), 1.1);
}

struct BadScript {
    const char* text;
    const char* message;  // part of the error, after "test.touches:LINE: "
};

class InputScriptFaults : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptFaults, NameTheLineAndTheFault) {
    std::istringstream in(GetParam().text);
    InputScript script;
    std::string error;
    EXPECT_FALSE(engine::ParseInputScript(in, "test.touches", script, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    // Nothing of a broken script is kept, not even the good lines before the fault, as in the
    // first case below.
    EXPECT_TRUE(script.touches.empty());
    // The error may quote raw bytes from the script, so it must hold printable ASCII only. Bytes
    // from 0x80 up fail whether char is signed (negative, below 0x20) or unsigned (above 0x7e).
    for (const char c : error) {
        EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << static_cast<int>(c) << " in " << error;
    }
}

// Most faults sit alone on their line, and those that need earlier state, such as time going back
// or a finger already down, put valid lines first so that the line number is tested too. The last
// case shows that a long word is cut and ends in dots.
INSTANTIATE_TEST_SUITE_P(
    Faults, InputScriptFaults,
    ::testing::Values(
        BadScript{"0 down 0 0.5 0.5\nsoon up 0 0.5 0.5\n", "test.touches:2: 'soon'"},
        BadScript{"-1 down 0 0.5 0.5\n", ":1: '-1' is not a time"},
        BadScript{"1 down 0 0.5 0.5\n0.5 up 0 0.5 0.5\n", ":2: time goes back"},
        BadScript{"0 press 0 0.5 0.5\n", ":1: expected down, move or up"},
        BadScript{"0 down -2 0.5 0.5\n", ":1: expected a finger"},
        BadScript{"0 down 0 1.5 0.5\n", ":1: expected x and y"},
        BadScript{"0 down 0 0.5\n", ":1: expected x and y"},
        BadScript{"0 down 0 0.5 0.5 7\n", ":1: unexpected '7'"},
        BadScript{"0 down 0 0.5 0.5\n1 down 0 0.5 0.5\n", ":2: finger 0 is already down"},
        BadScript{"0 move 3 0.5 0.5\n", ":1: finger 3 is not down"},
        BadScript{"0 down 1 0.5 0.5\n1 up 1 0.5 0.5\n2 up 1 0.5 0.5\n", ":3: finger 1 is not down"},
        // A terminal's colour and window-title sequences are shown, not sent.
        BadScript{"\033[31mRED\033]0;pwned\007 down 0 0.5 0.5\n",
                  ":1: '\\x1b[31mRED\\x1b]0;pwned\\x07' is not a time"},
        BadScript{"0 down 0 0.5 0.5 \xff\xfe\x7f\n", ":1: unexpected '\\xff\\xfe\\x7f'"},
        BadScript{"0 down 0 0.5 0.5\n"
                  "1 up 0 0.5 0.5 "
                  "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n",
                  ":2: unexpected 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...'"}));

// A NUL in a broken line does not cut the message short.
TEST(InputScriptTest, ANulInABrokenLineIsShownAndTheMessageGoesOn) {
    // The length is passed because a string built from the bare literal would end at the NUL.
    std::istringstream in(std::string("0 down 0 0.5 0.5\n1\0after up 0 0.5 0.5\n", 39));
    InputScript script;
    std::string error;
    EXPECT_FALSE(engine::ParseInputScript(in, "test.touches", script, error));
    EXPECT_EQ(error, "test.touches:2: '1\\x00after' is not a time in seconds >= 0");
    // Going through c_str() would lose everything after a raw NUL, so equality proves there is
    // none.
    EXPECT_EQ(std::string(error.c_str()), error);
}

// Ten fingers at once are a phone's; an eleventh going down is refused with its line.
TEST(InputScriptTest, AtMostTenFingersAreDownAtOnce) {
    for (const int fingers : {10, 11, 10000}) {
        SCOPED_TRACE(fingers);
        std::string text;
        for (int i = 0; i < fingers; ++i) {
            text += "0 down " + std::to_string(i) + " 0.5 0.7\n";
        }
        // Fingers that went up make room again.
        text += "1 up 0 0.5 0.7\n1 down 100000 0.5 0.7\n";
        std::istringstream in(text);
        InputScript script;
        std::string error;
        const bool ok = engine::ParseInputScript(in, "many.touches", script, error);
        EXPECT_EQ(ok, fingers <= InputSystem::kMaxTouches) << error;
        if (!ok) {
            EXPECT_EQ(error, "many.touches:11: more than 10 fingers down at once");
        }
    }
}

TEST(InputScriptTest, AMissingFileNamesItself) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(engine::LoadInputScript("no/such/file.touches", script, error));
    EXPECT_EQ(error, "no/such/file.touches: cannot be opened");
}

class InputScriptPlayback : public TestWorld {
protected:
    InputSystem& input = InputSystem::Of(world);
    std::vector<engine::PointerEventData> downs;
    std::vector<engine::PointerEventData> ups;

    void SetUp() override {
        engine::Screen::Of(world).SetSize({1000, 2000});
        input.OnPointerDown.Add([this](const engine::PointerEventData& p) { downs.push_back(p); });
        input.OnPointerUp.Add([this](const engine::PointerEventData& p) { ups.push_back(p); });
    }
    // Steps until the unscaled clock reaches the time (fixed 1/60 s frames).
    void RunUntil(double seconds) {
        // The small margin absorbs rounding in the summed frame times, which could otherwise cost
        // one extra frame.
        while (world.GetTime().UnscaledTime() < seconds - 1e-9) {
            world.Step();
        }
    }
};

TEST_F(InputScriptPlayback, TouchesArriveAsFingersInPixelsFromTheBottomLeft) {
    InputScriptPlayer::Of(world).Play(Parse("0.105 down 4 0.25 0.75\n0.3 up 4 0.25 0.75\n"));
    RunUntil(0.105);
    EXPECT_TRUE(downs.empty());  // queued at 0.1, seen in the next frame as a window event is
    world.Step();
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_TRUE(downs[0].isTouch);
    EXPECT_EQ(downs[0].pointerId, 4);
    // x is 0.25 * 1000 = 250, and y is flipped: (1 - 0.75) * 2000 = 500.
    EXPECT_EQ(downs[0].position, glm::vec2(250.0f, 500.0f));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_TRUE(InputScriptPlayer::Of(world).Playing());
    RunUntil(0.35);
    EXPECT_EQ(ups.size(), 1u);
    EXPECT_FALSE(InputScriptPlayer::Of(world).Playing());
}

TEST_F(InputScriptPlayback, AMoveGlidesFrameByFrame) {
    // One second from x 0.1 to 0.7: each frame the finger is a little further, never past.
    InputScriptPlayer::Of(world).Play(
        Parse("0 down 0 0.1 0.5\n1 move 0 0.7 0.5\n2 up 0 0.7 0.5\n"));
    world.Step();
    world.Step();
    std::vector<float> xs;
    // Ends after the move is complete at 1 s but before the finger lifts at 2 s, so a touch is
    // there in each frame.
    while (world.GetTime().UnscaledTime() < 1.2) {
        world.Step();
        ASSERT_EQ(input.TouchCount(), 1);
        xs.push_back(input.GetTouch(0).position.x);
    }
    ASSERT_GT(xs.size(), 60u);
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_GE(xs[i], xs[i - 1]);
        // 600 pixels in 60 frames is 10 a frame, with half a pixel for rounding.
        EXPECT_LE(xs[i] - xs[i - 1], 600.0f / 60.0f + 0.5f) << "frame " << i;
    }
    // Sample 25 is taken after 28 steps, and a touch is seen one frame after it is queued, so
    // 27/60 of the way: 370, give or take about one frame's travel.
    EXPECT_NEAR(xs[25], 100.0f + 600.0f * 27.0f / 60.0f, 11.0f);  // half way in time, half way
    EXPECT_FLOAT_EQ(xs.back(), 700.0f);
}

TEST_F(InputScriptPlayback, FingersMoveOnTheirOwn) {
    InputScriptPlayer::Of(world).Play(
        Parse("0 down 0 0.2 0.5\n"
              "0 down 1 0.8 0.5\n"
              "0.5 move 1 0.6 0.5\n"
              "0.6 up 0 0.2 0.5\n"
              "0.7 up 1 0.6 0.5\n"));
    // Late enough for finger 1 to have finished its glide at 0.5, early enough that finger 0 is
    // not yet lifted at 0.6.
    RunUntil(0.55);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 200.0f);
    EXPECT_FLOAT_EQ(input.GetTouch(1).position.x, 600.0f);
    RunUntil(0.8);
    EXPECT_EQ(input.TouchCount(), 0);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0].pointerId, 0);
    EXPECT_EQ(ups[1].pointerId, 1);
}

}  // namespace
