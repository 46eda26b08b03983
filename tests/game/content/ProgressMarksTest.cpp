// The race marks on the progress bar, in the game scene: the player's mark is drawn after the
// bots' (on top where they meet), larger, and in the player's own colour.
#include "engine/data/Data.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/RiderColors.h"
#include "game/ui/RaceIndicatorBehaviour.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Devavuzavez::Core::LevelManager;
using Devavuzavez::Core::RaceIndicatorBehaviour;

// Starts a level in the game scene and reads the marks under the progress line as the canvas would
// draw them. The player's colour comes from the rider's own palette and is matched against the
// colour of each mark, which tells the player's mark from the bots'. The level is then won and
// completed, and the same checks run on the next start.
class ProgressMarksTest : public TestWorld {
protected:
    ProgressMarksTest() { RegisterGameTypes(); }
};

TEST_F(ProgressMarksTest, ThePlayersMarkIsDrawnLastAndStandsOut) {
    engine::DataReport report;
    ASSERT_TRUE(engine::RegisterScenes(world, engine::AssetDatabase::Main(), report))
        << report.ToString();
    world.LoadScene(1);
    Frames(90);
    LevelManager* manager = LevelManager::Instance();
    ASSERT_TRUE(manager);
    // The second round catches marks that are right only on the first start. Player, canvas and
    // line are looked up again each time, so no pointer is carried over from the round before.
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        manager->StartLevel();
        Frames(30);
        const PlayerBehaviour* player = world.FindObjectOfType<PlayerBehaviour>();
        ASSERT_TRUE(player);
        const auto* colors = player->GetComponent<RiderColors>();
        ASSERT_TRUE(colors && colors->Palette(0));
        const glm::vec4 playerColor = colors->Palette(0)->paint;

        engine::SceneObject* canvas = world.Find("GameCanvas");
        ASSERT_TRUE(canvas);
        engine::Transform* line =
            canvas->GetTransform().Find("Panels/Progress/LevelProgress/Race/Line");
        ASSERT_TRUE(line);
        // The shown marks in drawing order (the canvas draws children in order).
        std::vector<RaceIndicatorBehaviour*> shown;
        for (size_t i = 0; i < line->ChildCount(); ++i) {
            engine::SceneObject& child = line->GetChild(i).GetSceneObject();
            auto* mark = child.GetComponent<RaceIndicatorBehaviour>();
            // Children without the mark component, and marks switched off themselves, do not count
            // towards the five.
            if (mark && child.ActiveItself()) {
                shown.push_back(mark);
            }
        }
        ASSERT_EQ(shown.size(), 5u) << "the player and four bots";
        int playerMarks = 0;
        for (RaceIndicatorBehaviour* mark : shown) {
            // An exact comparison: a tint even slightly off the palette colour is not counted as
            // the player's.
            if (mark->MarkImage->Color() == playerColor) {
                ++playerMarks;
            }
        }
        EXPECT_EQ(playerMarks, 1);
        RaceIndicatorBehaviour& last = *shown.back();
        EXPECT_EQ(last.MarkImage->Color(), playerColor) << "the player's mark comes last";
        // Stops before the last mark, so with five shown it compares indexes 0 to 3 with index 4.
        for (size_t i = 0; i + 1 < shown.size(); ++i) {
            EXPECT_GT(last.GetTransform().LocalScale().x, shown[i]->GetTransform().LocalScale().x)
                << "larger than every bot's";
        }
        // Win comes before complete, with frames after each, so that both steps have run when the
        // next round calls StartLevel.
        manager->WinLevel();
        Frames(30);
        manager->CompleteLevel();
        Frames(30);
    }
}

}  // namespace
