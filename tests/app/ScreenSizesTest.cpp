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
#include "support/GameStart.h"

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

class ScreenSizesTest : public ::testing::TestWithParam<Size>, protected GameStart {
protected:
    void SetUp() override {
        engine::DataReport report;
        ASSERT_TRUE(RegisterScenes(report)) << report.ToString();
        // Laid out without drawing, so frames stay cheap.
        LoadGame(40, {GetParam().width, GetParam().height});
        ASSERT_NE(LevelManager::Instance(), nullptr);
    }

    // Two parts shown together do not lie over each other.
    void ExpectApart(const char* a, const char* b) {
        glm::vec2 minA(0), maxA(0), minB(0), maxB(0);
        CanvasPart(a, minA, maxA);
        CanvasPart(b, minB, maxB);
        // Edges that meet (within a pixel of rounding) do not count.
        const bool overlap = minA.x + 1 < maxB.x && minB.x + 1 < maxA.x && minA.y + 1 < maxB.y &&
                             minB.y + 1 < maxA.y;
        EXPECT_FALSE(overlap) << a << " lies over " << b;
    }

    // Every part lies within the screen (a pixel of slack for rounding).
    void ExpectInside(const std::vector<const char*>& paths) {
        const Size size = GetParam();
        for (const char* path : paths) {
            glm::vec2 min(0.0f), max(0.0f);
            if (!CanvasPart(path, min, max)) {
                continue;
            }
            EXPECT_GE(min.x, -1.0f) << path;
            EXPECT_GE(min.y, -1.0f) << path;
            EXPECT_LE(max.x, size.width + 1.0f) << path;
            EXPECT_LE(max.y, size.height + 1.0f) << path;
        }
    }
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
