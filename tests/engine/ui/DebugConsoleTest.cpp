/*
 * Checks that the debug console component gathers log lines, shows statuses and buttons supplied
 * by the game, and draws only while its object is active and a window is set. Log calls go through
 * the engine's global logger to the console, while the world's DebugConsoleSystem tells which
 * console is shown and counts the frames it drew. The drawing test needs OpenGL and compares two
 * frames read back from an offscreen context, one with the console shown and one with it hidden.
 */
#include "OffscreenGl.h"
#include "engine/core/Core.h"
#include "engine/platform/Application.h"
#include "engine/ui/DebugConsole.h"
#include "support/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::ui;

namespace {

// Turns the logger's console output off around each test. Googletest builds a new fixture for
// every test, so the destructor turns it back on even after a failed assertion.
class DebugConsoleTest : public ::testing::Test {
protected:
    DebugConsoleTest() { engine::Log::SetConsoleEnabled(false); }
    ~DebugConsoleTest() override { engine::Log::SetConsoleEnabled(true); }
};

}  // namespace

TEST_F(DebugConsoleTest, CollectsLogLinesAlsoWhileHidden) {
    engine::World world;
    auto& object = world.CreateObject("Console");
    object.SetActive(false);
    auto& console = object.AddComponent<DebugConsole>();
    // Four lines are logged below, so the oldest, "one", is dropped and "two 2" moves to the
    // front.
    console.maxLines = 3;
    engine::Log::Info("one");
    engine::Log::Warning("two {}", 2);
    engine::Log::Error("three");
    engine::Log::Info("four");
    ASSERT_EQ(console.Lines().size(), 3u);
    EXPECT_EQ(console.Lines().front().message, "two 2");
    EXPECT_EQ(console.Lines().front().level, engine::LogLevel::Warning);
    EXPECT_EQ(console.Lines().back().message, "four");
    EXPECT_FALSE(console.IsShown());
    EXPECT_EQ(world.GetSystem<DebugConsoleSystem>().ShownConsole(), nullptr);
    object.SetActive(true);
    EXPECT_EQ(world.GetSystem<DebugConsoleSystem>().ShownConsole(), &console);
    console.Clear();
    EXPECT_TRUE(console.Lines().empty());
}

TEST_F(DebugConsoleTest, StopsListeningWhenDestroyed) {
    engine::World world;
    auto& object = world.CreateObject("Console");
    object.AddComponent<DebugConsole>();
    world.DestroyAtOnce(object);
    engine::Log::Info("after the console");  // must not reach the destroyed console
    SUCCEED();
}

TEST_F(DebugConsoleTest, StatusesAndButtonsComeFromTheGame) {
    engine::World world;
    auto& console = world.CreateObject("Console").AddComponent<DebugConsole>();
    int level = 4;
    // The lambda reads level each time the status lines are asked for, so the text goes from 4 to
    // 5 once the button has run.
    console.AddStatus("Level", [&] { return std::to_string(level); });
    console.AddButton("Next level", [&] { ++level; });
    EXPECT_EQ(console.StatusLines(), (std::vector<std::string>{"Level: 4"}));
    EXPECT_TRUE(console.PressButton("Next level"));
    EXPECT_FALSE(console.PressButton("No such button"));
    EXPECT_EQ(console.StatusLines(), (std::vector<std::string>{"Level: 5"}));
}

TEST_F(DebugConsoleTest, WithoutAWindowNothingIsDrawn) {
    engine::World world;
    world.CreateObject("Console").AddComponent<DebugConsole>();
    world.StepFrames(2);
    EXPECT_EQ(world.GetSystem<DebugConsoleSystem>().FramesDrawn(), 0u);
}

TEST_F(DebugConsoleTest, DrawsWithImGuiWhileShown) {
    SKIP_WITHOUT_OPENGL();
    OffscreenGl gl(320, 480);
    ASSERT_TRUE(gl.error.empty()) << "cannot make an offscreen GL context: " << gl.error;
    {
        engine::World world;
        auto& object = world.CreateObject("Console");
        auto& console = object.AddComponent<DebugConsole>();
        console.AddStatus("State", [] { return std::string("NotPlaying"); });
        engine::Log::Error("something to show");
        auto& system = world.GetSystem<DebugConsoleSystem>();
        system.SetWindow(gl.window->Handle(), gl.window->Context());
        engine::Application app(world, gl.window.get());
        ASSERT_TRUE(app.Step());
        EXPECT_EQ(system.FramesDrawn(), 1u);
        const std::vector<uint8_t> shown = gl.ReadFrame();

        object.SetActive(false);
        ASSERT_TRUE(app.Step());
        // A step with the console hidden must leave the count at 1.
        EXPECT_EQ(system.FramesDrawn(), 1u);
        const std::vector<uint8_t> hidden = gl.ReadFrame();
        ASSERT_EQ(shown.size(), hidden.size());
        ASSERT_FALSE(shown.empty());
        size_t changed = 0;
        // A pixel takes four bytes; the first three are compared and the fourth is left out.
        for (size_t i = 0; i < shown.size(); i += 4) {
            changed += shown[i] != hidden[i] || shown[i + 1] != hidden[i + 1] ||
                               shown[i + 2] != hidden[i + 2]
                           ? 1
                           : 0;
        }
        // Dividing the size by 4 gives the pixel count, so more than a tenth of the pixels must
        // differ: over 15360 for a frame of 320 × 480.
        EXPECT_GT(changed, shown.size() / 4 / 10) << "the console window covers part of the frame";
    }
}
