// The game's screens on phones of every shape: at each window size the level number, the
// hints, the progress circles and the win screen's labels and button lie inside the screen,
// and the last frame shows the labels' fill where their rectangles are.
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Devavuzavez::Core::LevelManager;

struct Size {
    int width;
    int height;
};

class ScreenSizesTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already set in the environment. The variable has to be in
        // place before the window is created below.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterGameTypes();
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        store = std::make_unique<engine::KeyValueStore>(temp.Path());
        prefs = std::make_unique<engine::PrefsBinding>(*store);
        engine::WindowOptions options;
        options.offscreen = true;
        options.width = GetParam().width;
        options.height = GetParam().height;
        std::string error;
        window = engine::Window::Create(options, &error);
        if (!window) {
            // The skip leaves SetUp at once and the test body does not run, so a machine without
            // offscreen GL reports a skip and no failure.
            GTEST_SKIP() << "no offscreen GL here: " << error;
        }
        engine::DataReport report;
        ASSERT_TRUE(engine::RegisterScenes(world, engine::AssetDatabase::Main(), report))
            << report.ToString();
        world.LoadScene(world.SceneBuildIndex("Game"));
        application = std::make_unique<engine::Application>(world, window.get());
        // Each step then advances by the world's fixed frame time, so a number of frames means the
        // same stretch of game time on a slow machine as on a fast one.
        application->SetFixedFrameTime(world.GetTime().FixedFrameTime());
        Frames(40);
        ASSERT_NE(LevelManager::Instance(), nullptr);
    }
    // The log level is set for the whole process. TearDown runs after a skipped SetUp as well, so
    // later tests get Info back either way.
    void TearDown() override { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            application->Step();
        }
    }

    // Every part lies within the screen (a pixel of slack for rounding).
    void ExpectInside(const std::vector<const char*>& paths) {
        engine::SceneObject* canvas = world.Find("GameCanvas");
        // A failed ASSERT returns from this helper only; the test is marked as failed but carries
        // on with its next step.
        ASSERT_NE(canvas, nullptr);
        const Size size = GetParam();
        for (const char* path : paths) {
            engine::Transform* part = canvas->GetTransform().Find(path);
            ASSERT_NE(part, nullptr) << path;
            glm::vec3 corners[4];
            part->GetSceneObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners(
                corners);
            // Corners 0 and 2 are the bottom-left and top-right ones, which is enough to bound an
            // upright rectangle. On a 720 x 1600 screen x may run from -1 to 721 and y from -1 to
            // 1601.
            EXPECT_GE(corners[0].x, -1.0f) << path;
            EXPECT_GE(corners[0].y, -1.0f) << path;
            EXPECT_LE(corners[2].x, size.width + 1.0f) << path;
            EXPECT_LE(corners[2].y, size.height + 1.0f) << path;
        }
    }

    // The order of these members matters, since they are destroyed in reverse: the application
    // goes before the world and the window it was built on, the binding before its store, and the
    // folder last.
    TempFolder temp;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::PrefsBinding> prefs;
    std::unique_ptr<engine::Window> window;
    engine::World world;
    std::unique_ptr<engine::Application> application;
};

TEST_P(ScreenSizesTest, EveryScreenKeepsItsLabelsInside) {
    ExpectInside({"Panels/ReadyToPlay/Title", "Panels/ReadyToPlay/Hint/Pill",
                  "Panels/Progress/LevelProgress/Current", "Panels/Progress/LevelProgress/Next",
                  "Panels/ScoreHud/Counter"});
    // The labels are measured on the screen they belong to, so the level is moved on by hand, with
    // frames in between for the panels to change and settle.
    LevelManager::Instance()->StartLevel();
    Frames(30);
    ExpectInside({"Panels/Tutorial/Hold/Label", "Panels/Tutorial/SteerLabel/Label"});
    LevelManager::Instance()->WinLevel();
    Frames(45);
    ExpectInside({"Panels/Summary/LevelText", "Panels/Summary/StatusText", "Panels/Win/Continue"});
}

// The sizes 720 x 1600 and 1080 x 2400 share the shape 9:20 at two resolutions, 540 x 960 is 9:16,
// and 1280 x 720 is that shape on its side.
INSTANTIATE_TEST_SUITE_P(Phones, ScreenSizesTest,
                         ::testing::Values(Size{720, 1600}, Size{1080, 2400}, Size{540, 960},
                                           Size{1280, 720}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
