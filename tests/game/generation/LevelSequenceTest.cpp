/*
 * Tests the command that prints the template name for a range of level numbers, reading the level
 * list from the game scene under a given folder. Its output must match what the generation manager
 * in the same scene would choose, whichever level the range starts at. The return value tells
 * success from a bad range or a missing level list.
 */
#include "GenerationFixtures.h"
#include "app/LevelSequence.h"
#include "engine/data/Instantiate.h"
#include "game/generation/LevelGenerationManager.h"

#include <sstream>
#include <string>

namespace core = Devavuzavez::Core;

namespace {

using LevelSequenceTest = GenerationTest;

const char* const kFixtures = "tests/game/generation/fixtures";

TEST_F(LevelSequenceTest, PrintsTheTemplateOfEachLevelFromTheGameScene) {
    std::ostringstream out;
    EXPECT_EQ(app::PrintLevelSequence(1, 6, kFixtures, out), 0);
    // Two regular levels alternate, as floor(2/2) = 1 leaves only the longer-waiting one, and the
    // special takes level 5.
    EXPECT_EQ(out.str(),
              "1 meadow_start\n2 canyon_run\n3 meadow_start\n4 canyon_run\n5 bonus_round\n"
              "6 meadow_start\n");
}

TEST_F(LevelSequenceTest, AgreesWithTheLevelsTheGameBuilds) {
    std::ostringstream out;
    ASSERT_EQ(app::PrintLevelSequence(7, 40, kFixtures, out), 0);

    // The game scene as the game loads it.
    engine::DataReport report;
    auto scene = assets.LoadScene("scenes/game.json", report);
    ASSERT_TRUE(scene) << report.ToString();
    engine::InstantiateRoots(*scene, world);
    core::LevelGenerationManager* manager = core::LevelGenerationManager::Instance();
    // Instantiating the scene is what creates the manager. It is asserted because the loop below
    // dereferences it.
    ASSERT_NE(manager, nullptr);
    std::ostringstream built;
    for (int level = 7; level <= 40; ++level) {
        built << level << ' ' << core::TemplateName(manager->GetTemplate(level)) << '\n';
    }
    EXPECT_EQ(out.str(), built.str());
}

TEST_F(LevelSequenceTest, StartingLaterGivesTheSameLevels) {
    std::ostringstream all, later;
    ASSERT_EQ(app::PrintLevelSequence(1, 30, kFixtures, all), 0);
    ASSERT_EQ(app::PrintLevelSequence(12, 30, kFixtures, later), 0);
    const std::string full = all.str();
    // Searching for the newline as well finds 12 at the start of a line; the + 1 then drops that
    // newline from the comparison.
    EXPECT_EQ(full.substr(full.find("\n12 ") + 1), later.str());
}

TEST_F(LevelSequenceTest, BadRangeOrNoLevelListIsAnError) {
    std::ostringstream out;
    // A range that starts below 1 or ends before it starts gives 2, and a folder without a level
    // list gives 1. Nothing is written to the stream in either case.
    EXPECT_EQ(app::PrintLevelSequence(0, 3, kFixtures, out), 2);
    EXPECT_EQ(app::PrintLevelSequence(5, 4, kFixtures, out), 2);
    EXPECT_EQ(app::PrintLevelSequence(1, 3, "tests/game/generation/fixtures/levels", out), 1);
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
