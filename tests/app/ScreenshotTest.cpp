#include "app/AutoplayDirector.h"
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/GraphicsDevice.h"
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

// A label's look: its fill and the outline drawn around it.
struct LabelColors {
    // Channels run from 0 to 255 like the bytes read back from the frame, so the two are compared
    // without conversion.
    glm::ivec3 fill;
    glm::ivec3 outline;
};
constexpr glm::ivec3 kWhite{255, 255, 255};
constexpr glm::ivec3 kYellow{0xFF, 0xD2, 0x3F};
constexpr glm::ivec3 kDark{0x1A, 0x1A, 0x2E};
constexpr glm::ivec3 kGreen{0x3D, 0xDC, 0x84};

// The game scene in a small offscreen window, drawn by the real renderer, with the level
// driven by hand so that each screen is reached in a few dozen frames.
class ScreenshotTest : public ::testing::Test, protected GameStart {
protected:
    void SetUp() override {
        if (const std::string why = OpenOffscreen(270, 480); !why.empty()) {
            GTEST_SKIP() << why;
        }
        LoadGame(40);  // the level is built and the ready screen has faded in
        ASSERT_NE(LevelManager::Instance(), nullptr);
    }

    // The screen rectangle (pixels, origin bottom-left) of a part of the game canvas.
    void ScreenRect(const char* path, glm::ivec2& min, glm::ivec2& max) {
        glm::vec2 low(0.0f), high(0.0f);
        CanvasPart(path, low, high);
        min = glm::ivec2(low);
        max = glm::ivec2(high);
    }

    // How many pixels of the last frame inside the part's rectangle are close to a colour.
    int CountColor(const char* path, glm::ivec3 color) {
        glm::ivec2 min(0), max(0);  // stays empty when the part is missing
        ScreenRect(path, min, max);
        std::vector<uint8_t> rgba;
        glm::ivec2 size;
        EXPECT_TRUE(window->Device().ReadPixels(rgba, size));
        int count = 0;
        // Clipping to the frame keeps the index below in range when a part reaches past an edge.
        // The upper bound is left out: from 10 to 13, rows 10, 11 and 12 are read.
        for (int y = std::max(min.y, 0); y < std::min(max.y, size.y); ++y) {
            // In a frame 480 high, y = 0 at the bottom is row 479 and y = 479 is row 0.
            const int row = size.y - 1 - y;  // the frame's rows run top-down
            for (int x = std::max(min.x, 0); x < std::min(max.x, size.x); ++x) {
                // There are four bytes to a pixel, rows joined end to end: in a frame 270 wide,
                // row 1 and x = 2 start at byte (270 + 2) * 4 = 1088.
                const uint8_t* p = &rgba[(static_cast<size_t>(row) * size.x + x) * 4];
                const glm::ivec3 pixel(p[0], p[1], p[2]);
                const glm::ivec3 d = glm::abs(pixel - color);
                // The limit is on the sum of the three channels, not on each one. Against white,
                // (250, 250, 245) differs by 5 + 5 + 10 = 20 and counts, while (245, 245, 245)
                // differs by 30 and does not.
                if (d.x + d.y + d.z <= 24) {
                    ++count;
                }
            }
        }
        return count;
    }

    // Both the fill and the outline of a label show inside its rectangle.
    void ExpectLabel(const char* path, LabelColors colors) {
        EXPECT_GE(CountColor(path, colors.fill), 20) << path << ": fill";
        EXPECT_GE(CountColor(path, colors.outline), 20) << path << ": outline";
    }
};

TEST_F(ScreenshotTest, ReadyToPlayShowsTheLevelAndTheHint) {
    ExpectLabel("Panels/ReadyToPlay/Title", {kWhite, kDark});
    ExpectLabel("Panels/ReadyToPlay/Hint/Pill/Label", {kYellow, kDark});
    ExpectLabel("Panels/Progress/LevelProgress/Current/Label", {kWhite, kDark});
    // A part that is missing cannot pass for a hidden one: the count would be 0, but ScreenRect
    // has failed the test by then.
    EXPECT_EQ(CountColor("Panels/Win/Continue", kGreen), 0) << "no continue button yet";
}

TEST_F(ScreenshotTest, PlayingShowsTheTutorialAndTheProgress) {
    LevelManager::Instance()->StartLevel();
    Frames(40);
    ExpectLabel("Panels/Tutorial/Hold/Label", {kWhite, kDark});
    ExpectLabel("Panels/Tutorial/SteerLabel/Label", {kYellow, kDark});
    ExpectLabel("Panels/Progress/LevelProgress/Next/Label", {kWhite, kDark});
    // The count takes whatever is drawn in that rectangle, the level behind it included, so a few
    // pixels near yellow are let through.
    EXPECT_LT(CountColor("Panels/ReadyToPlay/Hint/Pill/Label", kYellow), 5) << "the hint is gone";
}

TEST_F(ScreenshotTest, WinShowsTheResultAndTheContinueButton) {
    LevelManager::Instance()->StartLevel();
    Frames(5);
    LevelManager::Instance()->WinLevel();
    Frames(45);
    ExpectLabel("Panels/Win/Headline", {kYellow, kDark});
    ExpectLabel("Panels/Win/Time/Value", {kWhite, kDark});
    ExpectLabel("Panels/Win/Continue/Label", {kWhite, kDark});
    EXPECT_GE(CountColor("Panels/Win/Continue", kGreen), 100) << "the button's face";
}

}  // namespace

namespace {

// StatusText is the same part as on the win screen and has the same colours, so it is the Retry
// label and the lack of green that tell a loss from a win.
TEST_F(ScreenshotTest, LoseShowsFailedAndTryAgain) {
    LevelManager::Instance()->StartLevel();
    Frames(5);
    LevelManager::Instance()->LoseLevel();
    Frames(45);
    ExpectLabel("Panels/Summary/StatusText", {kYellow, kDark});
    ExpectLabel("Panels/Lose/Retry/Label", {kWhite, kDark});
    EXPECT_EQ(CountColor("Panels/Win/Continue", kGreen), 0) << "no continue after a loss";
}

}  // namespace
