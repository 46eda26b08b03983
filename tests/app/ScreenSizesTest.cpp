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
#include "engine/ui/Text.h"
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

    // Where a part shows on the screen: its rectangle, and for a label also its letters
    // (a text can run past its rectangle); for the scaled parts as scaled.
    void Extent(const char* path, glm::vec2& min, glm::vec2& max) {
        if (!CanvasPart(path, min, max)) {
            return;
        }
        engine::SceneObject* canvas = world.Find("GameCanvas");
        engine::Transform* part = canvas ? canvas->GetTransform().Find(path) : nullptr;
        auto* label = part ? part->GetSceneObject().GetComponent<engine::ui::Text>() : nullptr;
        if (!label) {
            return;
        }
        label->GetMesh();
        const float margin = label->FontSize() * engine::ui::FontAtlas::kFieldReachEm;
        for (const engine::ui::GlyphQuad& quad : label->Glyphs()) {
            // The quads carry the distance field's margin; at most that much is not letter.
            for (glm::vec2 corner : {quad.min + glm::vec2(margin), quad.max - glm::vec2(margin)}) {
                const glm::vec3 at = part->TransformPoint(glm::vec3(corner, 0.0f));
                min = glm::min(min, glm::vec2(at));
                max = glm::max(max, glm::vec2(at));
            }
        }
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
    ExpectInside({"Panels/Win/Headline", "Panels/Win/Verdict", "Panels/Win/Continue"});
}

// On each screen every label and button shown together keeps clear of the others (the mute
// button too) and lies inside the safe area, on a phone with a notch and rounded corners.
TEST_P(ScreenSizesTest, NoLabelOrButtonCoversAnotherAndAllStayInTheSafeArea) {
    const Size size = GetParam();
    const bool landscape = size.width > size.height;
    // A notch at the top in portrait, at the left in landscape, and a home bar.
    const glm::vec4 insets = landscape ? glm::vec4(90, 40, 40, 0) : glm::vec4(0, 50, 0, 110);
    engine::Screen::Of(world).SetSafeAreaInsets(insets);
    Frames(10);
    const char* const progress[] = {"Panels/Progress/LevelProgress/Current",
                                    "Panels/Progress/LevelProgress/Track",
                                    "Panels/Progress/LevelProgress/Next"};
    struct Screen {
        const char* name;
        void (*enter)(LevelManager&);
        std::vector<const char*> parts;
    } screens[] = {
        {"ready",
         [](LevelManager&) {},
         {progress[0], progress[1], progress[2], "Panels/Mute", "Panels/ReadyToPlay/Title",
          "Panels/ReadyToPlay/Hint/Touch", "Panels/ReadyToPlay/Hint/Pill"}},
        {"playing",
         [](LevelManager& m) { m.StartLevel(); },
         {progress[0], progress[1], progress[2], "Panels/Mute", "Panels/ScoreHud/Clock",
          "Panels/ScoreHud/Counter", "Panels/Tutorial/Hold/Label", "Panels/Tutorial/Steer/Left",
          "Panels/Tutorial/Steer/Touch", "Panels/Tutorial/Steer/Right",
          "Panels/Tutorial/SteerLabel/Label"}},
        {"won",
         [](LevelManager& m) { m.WinLevel(); },
         {"Panels/Mute", "Panels/ScoreHud/Clock", "Panels/ScoreHud/Counter", "Panels/Win/Level",
          "Panels/Win/Headline", "Panels/Win/Verdict", "Panels/Competition/Seat", "Panels/Win/Time",
          "Panels/Win/Coins", "Panels/Win/Continue"}},
        {"lost",
         [](LevelManager& m) {
             m.CompleteLevel();
             m.StartLevel();
             m.LoseLevel();
         },
         {"Panels/Mute", "Panels/Summary/LevelText", "Panels/Summary/StatusText",
          "Panels/Summary/Ring", "Panels/Lose/Retry"}},
    };
    const glm::vec2 safeMin(insets.x, insets.y);
    const glm::vec2 safeMax(size.width - insets.z, size.height - insets.w);
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.enter(*LevelManager::Instance());
        Frames(60);  // faded in, the seat badge grown to its size
        std::vector<glm::vec2> mins;
        std::vector<glm::vec2> maxs;
        for (const char* path : screen.parts) {
            glm::vec2 min(0), max(0);
            Extent(path, min, max);
            EXPECT_GE(min.x, safeMin.x - 1) << path;
            EXPECT_GE(min.y, safeMin.y - 1) << path;
            EXPECT_LE(max.x, safeMax.x + 1) << path;
            EXPECT_LE(max.y, safeMax.y + 1) << path;
            mins.push_back(min);
            maxs.push_back(max);
        }
        for (size_t a = 0; a < mins.size(); ++a) {
            for (size_t b = a + 1; b < mins.size(); ++b) {
                const bool overlap = mins[a].x + 1 < maxs[b].x && mins[b].x + 1 < maxs[a].x &&
                                     mins[a].y + 1 < maxs[b].y && mins[b].y + 1 < maxs[a].y;
                EXPECT_FALSE(overlap) << screen.parts[a] << " lies over " << screen.parts[b];
            }
        }
    }
    // The loss's percentage sits inside its ring.
    glm::vec2 ringMin(0), ringMax(0), percentMin(0), percentMax(0);
    Extent("Panels/Summary/Ring", ringMin, ringMax);
    Extent("Panels/Summary/Percent", percentMin, percentMax);
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(percentMin, ringMin)) &&
                glm::all(glm::lessThanEqual(percentMax, ringMax)));
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenSizesTest,
                         ::testing::Values(Size{720, 1600}, Size{1080, 2400}, Size{540, 960},
                                           Size{1280, 720}, Size{2400, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
