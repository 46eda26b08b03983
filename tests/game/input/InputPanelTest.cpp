/*
 * Feeds touches and mouse input to an InputPanel, stepping the world after each queued input, and
 * checks which events come out, in what order and with what positions. InputPanelFixture writes
 * the events down as text, so a whole press can be compared with one list such as Start, End, Tap.
 * Start, end and move events carry inches, while tap and swipe carry pixels; the screen's density
 * links the two. A second fixture builds the panel from template data and checks that listeners
 * named there are called.
 */
#include "engine/core/Screen.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/GameTypes.h"
#include "game/input/InputPanel.h"
#include "support/InputArea.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <fstream>

#include <spdlog/fmt/fmt.h>

#include <string>
#include <vector>

namespace {

using engine::InputSystem;
using engine::TouchPhase;

// These names end up in the expected texts, as in "Swipe Left". The switch has no default, so a
// compiler that warns about unhandled enumerators can point out a newly added direction.
const char* Name(SwipeDirection d) {
    switch (d) {
        case SwipeDirection::Undefined:
            return "Undefined";
        case SwipeDirection::Left:
            return "Left";
        case SwipeDirection::Right:
            return "Right";
        case SwipeDirection::Up:
            return "Up";
        case SwipeDirection::Down:
            return "Down";
    }
    return "?";
}

// A panel on a 100 dpi screen (so 10 px is the default threshold of 0.1 inch) with every
// event written down as text.
class InputPanelFixture : public TestWorld {
protected:
    // Moves go into vectors of their own because they come on every pressed frame and would crowd
    // the event lists that the tests compare.
    InputPanelFixture() {
        engine::Screen::Of(world).SetReportedDpi(100.0f);
        panel = &MakeInputArea(world, "Panel");
        panel->OnInputStart.Add([this](glm::vec2 p) { Record("Start", p); });
        panel->OnInputEnd.Add([this](glm::vec2 p) { Record("End", p); });
        panel->OnTap.Add([this](glm::vec2 p) { Record("Tap", p); });
        panel->OnSwipeCompleteWithPointerUp.Add([this](glm::vec2 p) { Record("Complete", p); });
        panel->OnSwipe.Add([this](glm::vec2 p, SwipeDirection d) {
            Record(std::string("Swipe ") + Name(d), p);
            // Read during the step, before Touch raises the counter: the press is frame 0, and a
            // swipe on the first point of a path is noted as 1.
            swipeFrames.push_back(frame);
        });
        panel->OnInputMove.Add([this](glm::vec2 d) { moves.push_back(d); });
        panel->OnInputMovePosition.Add([this](glm::vec2 p) { movePositions.push_back(p); });
    }

    // Keeps events[i] and positions[i] paired. A test that clears or extends only one of the two
    // must not match them by index afterwards.
    void Record(const std::string& what, glm::vec2 p) {
        events.push_back(what);
        positions.push_back(p);
    }
    // One touch takes one world step, so two phases never share a frame. Only steps made through
    // here are counted; a bare world.Step() leaves the frame number alone.
    void Touch(TouchPhase phase, glm::vec2 pixels, int64_t finger = 1) {
        InputSystem::Of(world).QueueTouch(finger, phase, pixels);
        world.Step();
        ++frame;
    }
    // Press at the origin, one frame per point of the path, release at the last point.
    void Press(const std::vector<glm::vec2>& path) {
        Touch(TouchPhase::Began, {0.0f, 0.0f});
        for (const glm::vec2& p : path) {
            Touch(TouchPhase::Moved, p);
        }
        // An empty path has no last point, so the release falls back to the origin where the press
        // began.
        Touch(TouchPhase::Ended, path.empty() ? glm::vec2(0.0f) : path.back());
    }

    InputPanel* panel = nullptr;
    int frame = 0;
    std::vector<std::string> events;
    std::vector<glm::vec2> positions;
    std::vector<int> swipeFrames;
    std::vector<glm::vec2> moves;
    std::vector<glm::vec2> movePositions;
};

// One press and the complete list of events it must raise, so an extra event fails a case just as
// a missing one does. A swipeAt of -1 means no swipe is expected and skips the frame and position
// checks.
struct SwipeCase {
    const char* name;
    std::vector<glm::vec2> path;  // pixels; 10 px = the 0.1 inch threshold
    std::vector<std::string> expected;
    int swipeAt = -1;  // index in the path of the frame that swipes
};

TEST_F(InputPanelFixture, SwipeRules) {
    // A swipe needs a length above 10 px; its direction is then judged by the larger part. {8, 7}
    // is about 10.6 long but neither part reaches 10, so it is Undefined. At the edge the signs
    // differ: +10 counts as Right or Up, while -10 is still Undefined and Left or Down need to go
    // beyond it. In the last case the release is 3 px from the start, so there is no Complete, and
    // the earlier swipe rules out a Tap.
    const SwipeCase cases[] = {
        {"press and release in place", {}, {"Start", "End", "Tap"}},
        {"small wobble", {{3, 4}, {-5, 2}, {6, 0}}, {"Start", "End", "Tap"}},
        {"drag right 0.2 inch",
         {{5, 0}, {12, 0}, {20, 0}},
         {"Start", "Swipe Right", "End", "Complete"},
         1},
        {"drag left", {{-20, 0}}, {"Start", "Swipe Left", "End", "Complete"}, 0},
        {"up is increasing y", {{0, 20}}, {"Start", "Swipe Up", "End", "Complete"}, 0},
        {"down", {{0, -20}}, {"Start", "Swipe Down", "End", "Complete"}, 0},
        {"diagonal whose larger part is under the threshold",
         {{8, 7}},
         {"Start", "Swipe Undefined", "End", "Complete"},
         0},
        {"equal parts: horizontal decides, right",
         {{15, 15}},
         {"Start", "Swipe Right", "End", "Complete"},
         0},
        {"equal parts: horizontal decides, left",
         {{-15, -15}},
         {"Start", "Swipe Left", "End", "Complete"},
         0},
        {"length exactly the threshold is no swipe", {{10, 0}}, {"Start", "End", "Tap"}},
        {"dx exactly +threshold is Right",
         {{10, 5}},
         {"Start", "Swipe Right", "End", "Complete"},
         0},
        {"dx exactly -threshold is Undefined",
         {{-10, 5}},
         {"Start", "Swipe Undefined", "End", "Complete"},
         0},
        {"dy exactly +threshold is Up", {{5, 10}}, {"Start", "Swipe Up", "End", "Complete"}, 0},
        {"dy exactly -threshold is Undefined",
         {{5, -10}},
         {"Start", "Swipe Undefined", "End", "Complete"},
         0},
        {"one swipe per press",
         {{20, 0}, {40, 0}, {0, 60}},
         {"Start", "Swipe Right", "End", "Complete"},
         0},
        {"returns within the threshold before release",
         {{20, 0}, {3, 0}},
         {"Start", "Swipe Right", "End"},
         0},
    };
    // One panel serves all the cases, so the records are cleared and the frame count starts at 0
    // again before each press.
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        positions.clear();
        swipeFrames.clear();
        frame = 0;
        Press(c.path);
        EXPECT_EQ(events, c.expected);
        if (c.swipeAt >= 0) {
            // Frame 0 is the press; path point i is frame i + 1.
            ASSERT_EQ(swipeFrames.size(), 1u);
            // In "drag right 0.2 inch" the point {5, 0} is too short and {12, 0} at index 1 is the
            // first past 10 px, so the swipe falls on frame 2. Start holds position 0, which
            // leaves the swipe's at 1.
            EXPECT_EQ(swipeFrames[0], c.swipeAt + 1);
            // A swipe carries the screen position in pixels.
            EXPECT_EQ(positions[1], c.path[static_cast<size_t>(c.swipeAt)]);
        }
        // The release must leave the panel idle, or the next case would begin in the middle of a
        // press.
        EXPECT_FALSE(panel->isInputActive);
    }
}

TEST_F(InputPanelFixture, StartAndEndInInchesTapInPixels) {
    Touch(TouchPhase::Began, {50.0f, 200.0f});
    // The finger strays at most about 5.7 px from its start, under the 10 px threshold, so the
    // press still ends as a tap.
    Touch(TouchPhase::Moved, {52.0f, 203.0f});
    Touch(TouchPhase::Ended, {54.0f, 204.0f});
    ASSERT_EQ(events, (std::vector<std::string>{"Start", "End", "Tap"}));
    // At 100 dpi the press at (50, 200) pixels is (0.5, 2) inches.
    EXPECT_EQ(positions[0], glm::vec2(0.5f, 2.0f));
    EXPECT_EQ(positions[1], glm::vec2(0.54f, 2.04f));
    EXPECT_EQ(positions[2], glm::vec2(54.0f, 204.0f));
    // The start of the press stays readable after the release.
    EXPECT_EQ(panel->startingInputPosition, glm::vec2(0.5f, 2.0f));
}

TEST_F(InputPanelFixture, MovesEveryPressedFrameAlsoWhenStill) {
    Touch(TouchPhase::Began, {0.0f, 0.0f});
    Touch(TouchPhase::Moved, {4.0f, 2.0f});
    Touch(TouchPhase::Stationary, {4.0f, 2.0f});  // a frame with no movement
    world.Step();                                 // and one with no input at all
    Touch(TouchPhase::Moved, {5.0f, 0.0f});
    Touch(TouchPhase::Ended, {5.0f, 0.0f});
    world.Step();
    // The release frame and the idle step after it add no move.
    ASSERT_EQ(moves.size(), 5u);  // the press frame, the three after it and the last move
    EXPECT_EQ(moves[0], glm::vec2(0.0f));
    // Each move is the change since the previous frame in inches: 4 and 2 px make 0.04 and 0.02.
    EXPECT_EQ(moves[1], glm::vec2(0.04f, 0.02f));
    EXPECT_EQ(moves[2], glm::vec2(0.0f));
    EXPECT_EQ(moves[3], glm::vec2(0.0f));
    // From (4, 2) to (5, 0) px is +1 and -2, so 0.01 and -0.02 inch. A difference of two rounded
    // floats is seldom exact, hence the tolerance.
    EXPECT_NEAR(moves[4].x, 0.01f, 1e-6f);
    EXPECT_NEAR(moves[4].y, -0.02f, 1e-6f);
    EXPECT_EQ(movePositions.back(), glm::vec2(0.05f, 0.0f));
}

// Press, move and release each get a step of their own, as touches do. The 30 px to the right
// exceed the 10 px threshold, so the mouse raises the same events as a finger would.
TEST_F(InputPanelFixture, WithoutTouchesTheMouseIsTheInput) {
    auto& input = InputSystem::Of(world);
    input.QueueMouseButton(0, true, {50.0f, 50.0f});
    world.Step();
    input.QueueMouseMove({80.0f, 50.0f});
    world.Step();
    input.QueueMouseButton(0, false, {80.0f, 50.0f});
    world.Step();
    ASSERT_EQ(events, (std::vector<std::string>{"Start", "Swipe Right", "End", "Complete"}));
    EXPECT_EQ(positions[0], glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(positions[1], glm::vec2(80.0f, 50.0f));
}

TEST_F(InputPanelFixture, AScreenWithoutDensityIsAPhones) {
    // 1040 pixels on the short side of a phone 2.6 inches wide: 400 an inch.
    engine::Screen::Of(world).SetSize({1040, 2000});
    // Replaces the fixture's 100 dpi with an unknown density after the panel was made, so the
    // panel has to look the density up at the press and not keep an earlier one. At 400 an inch,
    // (400, 800) pixels become (1, 2).
    engine::Screen::Of(world).SetReportedDpi(0.0f);
    Touch(TouchPhase::Began, {400.0f, 800.0f});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(positions[0].x, 1.0f);
    EXPECT_FLOAT_EQ(positions[0].y, 2.0f);
    EXPECT_FLOAT_EQ(panel->GetCurrentInputDpiPosition().x, 1.0f);
}

TEST_F(InputPanelFixture, FirstFingerIsReadAndASecondPressRestarts) {
    Touch(TouchPhase::Began, {0.0f, 0.0f}, 1);
    Touch(TouchPhase::Moved, {30.0f, 0.0f}, 1);
    ASSERT_TRUE(panel->isSwipeDetected);
    // A second finger presses: the press starts over, still reading the first finger.
    Touch(TouchPhase::Began, {300.0f, 300.0f}, 2);
    // The restart raises a second Start without an End for the press it cuts short.
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Swipe Right", "Start"}));
    EXPECT_FALSE(panel->isSwipeDetected);
    EXPECT_TRUE(panel->isInputActive);
    // The new start is where the first finger is now, 30 px or 0.3 inch, and not the second
    // finger's (300, 300).
    EXPECT_EQ(panel->startingInputPosition, glm::vec2(0.3f, 0.0f));
    EXPECT_EQ(panel->GetCurrentInputScreenPosition(), glm::vec2(30.0f, 0.0f));
}

// A whole press and release pass unheard while the panel is off, and the next press after enabling
// raises a single Start with nothing left over.
TEST_F(InputPanelFixture, DisabledPanelHearsNoPointers) {
    panel->SetEnabled(false);
    Touch(TouchPhase::Began, {0.0f, 0.0f});
    Touch(TouchPhase::Ended, {0.0f, 0.0f});
    EXPECT_TRUE(events.empty());
    panel->SetEnabled(true);
    Touch(TouchPhase::Began, {0.0f, 0.0f});
    EXPECT_EQ(events, (std::vector<std::string>{"Start"}));
}

}  // namespace

namespace {

// The game's screen: the panel covers it behind a button.
TEST_F(InputPanelFixture, APressOnAButtonInFrontIsTheButtonsAndNotTheThrottle) {
    auto* canvas = world.FindObjectOfType<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    auto& object = Make("Continue", &canvas->GetTransform());
    auto& image = object.AddComponent<engine::ui::Image>();
    image.GetRectTransform().SetAnchors({0, 0}, {0, 0});
    // Canvas units are half a pixel on this 540 × 960 screen: pixels 175 to 225.
    image.GetRectTransform().SetPositionFromAnchor({400, 400});
    image.GetRectTransform().SetSizeBeyondAnchors({100, 100});
    int clicks = 0;
    object.AddComponent<engine::ui::Button>().onClick.Add([&] { ++clicks; });
    // Both coordinates lie between 175 and 225, so the press hits the button.
    Touch(TouchPhase::Began, {210.0f, 190.0f});
    Touch(TouchPhase::Ended, {210.0f, 190.0f});
    EXPECT_EQ(clicks, 1);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(events.empty()) << events.front();
    // Off the button the same press is the panel's.
    Touch(TouchPhase::Began, {400.0f, 400.0f});
    Touch(TouchPhase::Ended, {400.0f, 400.0f});
    // The count stays at 1: a press beside the button reaches the panel alone.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "End", "Tap"}));
}

}  // namespace

namespace {

TEST_F(InputPanelFixture, EachDirectionRaisesItsOwnEventRightAfterTheSwipe) {
    // These events carry no position, so they are appended to events directly and positions no
    // longer lines up with it. That does no harm here, as only the event order is compared.
    panel->OnSwipeLeft.Add([this] { events.push_back("Left"); });
    panel->OnSwipeRight.Add([this] { events.push_back("Right"); });
    panel->OnSwipeUp.Add([this] { events.push_back("Up"); });
    panel->OnSwipeDown.Add([this] { events.push_back("Down"); });
    struct Case {
        glm::vec2 to;
        std::vector<std::string> expected;
    } cases[] = {
        {{30.0f, 0.0f}, {"Start", "Swipe Right", "Right", "End", "Complete"}},
        {{-30.0f, 5.0f}, {"Start", "Swipe Left", "Left", "End", "Complete"}},
        {{0.0f, 30.0f}, {"Start", "Swipe Up", "Up", "End", "Complete"}},
        {{5.0f, -30.0f}, {"Start", "Swipe Down", "Down", "End", "Complete"}},
        {{8.0f, 7.0f}, {"Start", "Swipe Undefined", "End", "Complete"}},
        {{3.0f, 0.0f}, {"Start", "End", "Tap"}},
    };
    // The direction's own event must come between the general swipe and End. {8, 7} swipes without
    // a clear direction and so raises none of the four, and {3, 0} is too short to swipe at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("to ({}, {})", c.to.x, c.to.y));
        events.clear();
        Press({c.to});
        EXPECT_EQ(events, c.expected);
    }
}

// Counts what the panel's events hand it, from listeners set in the template's data.
class PanelListener : public engine::Component {
public:
    std::vector<std::string> heard;
    // The expected "tap 500 500" relies on fmt writing the float 500.0 without decimals.
    void Tapped(glm::vec2 at) { heard.push_back(fmt::format("tap {} {}", at.x, at.y)); }
    void Swiped(glm::vec2, SwipeDirection d) { heard.push_back(std::string("swipe ") + Name(d)); }
    void Left() { heard.push_back("left"); }
    void Started() { heard.push_back("started"); }
};

// Starts without a panel: the test brings its own from a template, so the path from data to a
// listener's method is covered as well.
class InputPanelDataTest : public TestWorld {
protected:
    // The component and its methods are registered before the template is loaded, because the file
    // refers to them by these names. A name changed here must also change in the file's "calls"
    // entries.
    InputPanelDataTest() {
        RegisterGameTypes();
        engine::RegisterComponent<PanelListener>("PanelListener",
                                                 [](engine::TypeBuilder<PanelListener>& t) {
                                                     t.Method("Tapped", &PanelListener::Tapped);
                                                     t.Method("Swiped", &PanelListener::Swiped);
                                                     t.Method("Left", &PanelListener::Left);
                                                     t.Method("Started", &PanelListener::Started);
                                                 });
        engine::Screen::Of(world).SetSize({1080, 1920});
        // With 100 dots an inch the distances read as in the other fixture: 100 px are 1 inch.
        engine::Screen::Of(world).SetReportedDpi(100.0f);
        world.GetSystem<engine::ui::UISystem>().SetRenderingEnabled(false);
    }
    void Touch(TouchPhase phase, glm::vec2 pixels) {
        InputSystem::Of(world).QueueTouch(1, phase, pixels);
        world.Step();
    }
    TempFolder folder;
};

TEST_F(InputPanelDataTest, ListenersSetInTheTemplateHearThePanel) {
    std::ofstream(folder / "panel.json") << R"({ "type": "Template", "root": {
        "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
        "children": [
          { "name": "Area", "components": [
            { "type": "RectTransform", "fields": {
              "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeBeyondAnchors": [0, 0] } },
            { "type": "Image", "fields": { "color": "#00000000", "catchesPointers": true } },
            { "type": "InputPanel", "fields": {
              "OnTap": { "calls": [
                { "target": "Listener", "component": "PanelListener", "method": "Tapped" } ] },
              "OnInputStart": { "calls": [
                { "target": "Listener", "component": "PanelListener", "method": "Started" } ] },
              "OnSwipe": { "calls": [
                { "target": "Listener", "component": "PanelListener", "method": "Swiped" } ] },
              "OnSwipeLeft": { "calls": [
                { "target": "Listener", "component": "PanelListener", "method": "Left" } ] } } } ] },
          { "name": "Listener", "components": [ { "type": "PanelListener" } ] } ] } })";
    engine::AssetDatabase assets(folder.Path());
    engine::DataReport report;
    auto loaded = assets.LoadTemplate("panel.json", report);
    ASSERT_TRUE(loaded) << report.ToString();
    engine::SceneObject& root = engine::Instantiate(*loaded);
    // The listener is taken from the new instance's own children, since the "target" entries name
    // a child of that same template.
    auto* listener =
        root.GetTransform().Find("Listener")->GetSceneObject().GetComponent<PanelListener>();
    // Gives the new objects one frame in the world before the first touch arrives.
    world.Step();
    Touch(TouchPhase::Began, {500.0f, 500.0f});
    Touch(TouchPhase::Ended, {500.0f, 500.0f});
    // The second press moves 100 px to the left, ten times the threshold, so it swipes where the
    // first one tapped.
    Touch(TouchPhase::Began, {500.0f, 500.0f});
    Touch(TouchPhase::Moved, {400.0f, 500.0f});
    Touch(TouchPhase::Ended, {400.0f, 500.0f});
    // The release of the second press adds nothing, as the template sets no listener for the end
    // or completion events. The general swipe is heard before the left one.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"started", "tap 500 500", "started",
                                                         "swipe Left", "left"}));
}

}  // namespace
