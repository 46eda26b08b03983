// The game's screens on phones of every shape: at each window size the level number, the
// hints, the progress circles and the win screen's labels and button lie inside the screen,
// and the parts shown together keep apart (landscape has a layout of its own). Laid out
// without drawing: the rectangles are what the screen would show.
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/data/Data.h"
#include "engine/platform/Application.h"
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
        RegisterGameTypes();
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        store = std::make_unique<engine::KeyValueStore>(temp.Path());
        prefs = std::make_unique<engine::PrefsBinding>(*store);
        engine::DataReport report;
        ASSERT_TRUE(engine::RegisterScenes(world, engine::AssetDatabase::Main(), report))
            << report.ToString();
        world.LoadScene(world.SceneBuildIndex("Game"));
        // Layout needs no drawing: the screen is only its size, and frames stay cheap.
        engine::Screen::Of(world).SetSize({GetParam().width, GetParam().height});
        application = std::make_unique<engine::Application>(world, nullptr);
        application->SetFixedFrameTime(world.GetTime().FixedFrameTime());
        Frames(40);
        ASSERT_NE(LevelManager::Instance(), nullptr);
    }
    void TearDown() override { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            application->Step();
        }
    }

    void Corners(const char* path, glm::vec2& min, glm::vec2& max) {
        engine::SceneObject* canvas = world.Find("GameCanvas");
        ASSERT_NE(canvas, nullptr);
        engine::Transform* part = canvas->GetTransform().Find(path);
        ASSERT_NE(part, nullptr) << path;
        glm::vec3 corners[4];
        part->GetSceneObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners(corners);
        min = glm::vec2(corners[0]);
        max = glm::vec2(corners[2]);
    }

    // Two parts shown together do not lie over each other.
    void ExpectApart(const char* a, const char* b) {
        glm::vec2 minA(0), maxA(0), minB(0), maxB(0);
        Corners(a, minA, maxA);
        Corners(b, minB, maxB);
        // Edges that meet (within a pixel of rounding) do not count.
        const bool overlap = minA.x + 1 < maxB.x && minB.x + 1 < maxA.x && minA.y + 1 < maxB.y &&
                             minB.y + 1 < maxA.y;
        EXPECT_FALSE(overlap) << a << " lies over " << b;
    }

    // Every part lies within the screen (a pixel of slack for rounding).
    void ExpectInside(const std::vector<const char*>& paths) {
        engine::SceneObject* canvas = world.Find("GameCanvas");
        ASSERT_NE(canvas, nullptr);
        const Size size = GetParam();
        for (const char* path : paths) {
            engine::Transform* part = canvas->GetTransform().Find(path);
            ASSERT_NE(part, nullptr) << path;
            glm::vec3 corners[4];
            part->GetSceneObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners(
                corners);
            EXPECT_GE(corners[0].x, -1.0f) << path;
            EXPECT_GE(corners[0].y, -1.0f) << path;
            EXPECT_LE(corners[2].x, size.width + 1.0f) << path;
            EXPECT_LE(corners[2].y, size.height + 1.0f) << path;
        }
    }

    TempFolder temp;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::PrefsBinding> prefs;
    engine::World world;
    std::unique_ptr<engine::Application> application;
};

TEST_P(ScreenSizesTest, EveryScreenKeepsItsLabelsInside) {
    ExpectInside({"Panels/ReadyToPlay/Title", "Panels/ReadyToPlay/Hint/Pill",
                  "Panels/Progress/LevelProgress/Current", "Panels/Progress/LevelProgress/Next",
                  "Panels/ScoreHud/Counter"});
    ExpectApart("Panels/ReadyToPlay/Title", "Panels/ReadyToPlay/Hint");
    LevelManager::Instance()->StartLevel();
    Frames(30);
    ExpectInside({"Panels/Tutorial/Hold/Label", "Panels/Tutorial/SteerLabel/Label"});
    ExpectApart("Panels/Tutorial/Hold", "Panels/Tutorial/Steer");
    ExpectApart("Panels/Tutorial/Steer", "Panels/Tutorial/SteerLabel");
    LevelManager::Instance()->WinLevel();
    Frames(45);
    ExpectInside({"Panels/Summary/LevelText", "Panels/Summary/StatusText", "Panels/Win/Continue"});
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenSizesTest,
                         ::testing::Values(Size{720, 1600}, Size{1080, 2400}, Size{540, 960},
                                           Size{1280, 720}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
