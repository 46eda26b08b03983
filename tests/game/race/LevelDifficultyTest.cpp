// Later levels play the same template harder: pieces that join from a level number on, and
// bots with higher speeds, on a shipped template placed as the level generator places it.
#include "engine/data/Data.h"
#include "engine/storage/Prefs.h"
#include "game/GameTypes.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "game/race/BotBehaviour.h"
#include "game/race/LevelDifficulty.h"
#include "game/race/ObstacleBehaviour.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Devavuzavez::Core::LevelInfo;
using Devavuzavez::Core::LevelManager;

// One row of the table below. The expected amount is the share of the way from the easiest to the
// hardest level, held at 0 up to the easiest and at 1 from the hardest on. Level 21 in 1..41 gives
// 20 / 40 = 0.5. Where both ends are equal, as in 5..5, level 3 gives 0 and level 5 itself already
// gives 1.
struct AmountCase {
    int level;
    int easiest;
    int hardest;
    float amount;
};

TEST(LevelDifficultyAmount, RisesLinearlyBetweenTheEasiestAndTheHardestLevel) {
    const AmountCase cases[] = {
        {1, 1, 41, 0.0f},   {0, 1, 41, 0.0f},  {21, 1, 41, 0.5f},
        {41, 1, 41, 1.0f},  {90, 1, 41, 1.0f}, {5, 10, 20, 0.0f},
        {15, 10, 20, 0.5f}, {3, 5, 5, 0.0f},   {5, 5, 5, 1.0f},  // no stretch to rise over: a step
    };
    for (const AmountCase& c : cases) {
        EXPECT_FLOAT_EQ(LevelDifficulty::AmountAt(c.level, c.easiest, c.hardest), c.amount)
            << "level " << c.level << " of " << c.easiest << ".." << c.hardest;
    }
}

// Gives each test a level manager and a key-value store behind the preferences, plus helpers that
// place a shipped template under a chosen level number and read back what the difficulty did to
// it.
class LevelDifficultyTest : public TestWorld {
protected:
    LevelDifficultyTest() : binding(store) {
        RegisterGameTypes();
        // The flag is static and outlives any one manager, so it is cleared before this fixture's
        // manager is made and the first frame runs.
        LevelManager::PauseInitialisationDueToPreloading = false;
        Make("LevelManager").AddComponent<LevelManager>();
        Frames(1);
    }

    // Loads a template, places it unrotated at x and then gives its root the level number. The
    // number arrives after the pieces have been created, so a test runs some frames before it
    // reads anything that depends on the level.
    engine::SceneObject& PlaceLevel(const char* file, int level, float x) {
        auto levelTemplate = engine::AssetDatabase::Main().LoadTemplate(file, report);
        EXPECT_TRUE(levelTemplate) << report.ToString();
        engine::SceneObject& piece =
            engine::Instantiate(*levelTemplate, {x, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
        piece.AddComponent<LevelInfo>().SetLevel(level);
        return piece;
    }

    // Counts the obstacles that are really in play. An obstacle under a switched-off piece may
    // still be active itself, so the check takes its parents into account.
    static int ActiveObstacles(engine::SceneObject& level) {
        std::vector<ObstacleBehaviour*> obstacles;
        level.FindAllInChildren(obstacles, true);
        int active = 0;
        for (ObstacleBehaviour* obstacle : obstacles) {
            active += obstacle->GetSceneObject().ActiveWithParents() ? 1 : 0;
        }
        return active;
    }

    // The tests check the result for null before they use it, as a level may hold no bot.
    static BotBehaviour* FirstBot(engine::SceneObject& level) {
        return level.FindInChildren<BotBehaviour>();
    }

    // Must stay above binding, which is built from it: members are built in the order of their
    // declaration and destroyed in reverse, so the store outlives its binding.
    engine::KeyValueStore store;
    engine::PrefsBinding binding;
    engine::DataReport report;
};

TEST_F(LevelDifficultyTest, ALaterLevelOfTheSameTemplateHasMoreObstaclesAndFasterBots) {
    // The copies stand 400 units apart along x, so that the levels do not overlap. They are
    // compared with each other and not with fixed numbers, which leaves the template free to be
    // tuned.
    engine::SceneObject& early = PlaceLevel("levels/steer_around.json", 2, 0.0f);
    engine::SceneObject& late = PlaceLevel("levels/steer_around.json", 40, 400.0f);
    Frames(2);
    EXPECT_GT(ActiveObstacles(late), ActiveObstacles(early));
    BotBehaviour* earlyBot = FirstBot(early);
    BotBehaviour* lateBot = FirstBot(late);
    ASSERT_NE(earlyBot, nullptr);
    ASSERT_NE(lateBot, nullptr);
    // Both settings are pointers and are read right below, so a missing one has to end the test
    // here.
    ASSERT_TRUE(earlyBot->transportSettings && lateBot->transportSettings);
    EXPECT_GT(lateBot->transportSettings->MaxSpeed, earlyBot->transportSettings->MaxSpeed);
    EXPECT_GT(lateBot->speedUpSpeed, earlyBot->speedUpSpeed);
    // The bots' own template is left as it was: another early level gets the same speeds.
    engine::SceneObject& again = PlaceLevel("levels/steer_around.json", 2, 800.0f);
    // The late level has been placed by now. Had its higher speed been written into settings
    // shared by the bots, this second level 2 would differ from the first.
    Frames(2);
    ASSERT_NE(FirstBot(again), nullptr);
    EXPECT_FLOAT_EQ(FirstBot(again)->transportSettings->MaxSpeed,
                    earlyBot->transportSettings->MaxSpeed);
}

// How a level keeps its race close reaches every bot of its field; the whole field catches up
// at one speed, while each bot after the first keeps a slower pace of its own.
TEST_F(LevelDifficultyTest, EveryBotOfAFieldGetsTheLevelsRaceKeepingValues) {
    engine::SceneObject& level = Make("Level");
    auto& difficulty = level.AddComponent<LevelDifficulty>();
    difficulty.botCatchUpDistance = 33.0f;
    difficulty.botAheadSpeedFactor = 0.8f;
    difficulty.botAheadEaseDistance = 44.0f;
    difficulty.botMinDistanceToStop = 55.0f;
    // The easiest and the hardest value are the same, so the level number has no influence on the
    // expected 3.
    difficulty.botLookAheadChoices = 3;
    difficulty.botLookAheadChoicesHardest = 3;
    difficulty.botLookAheadDistance = 66.0f;
    difficulty.botTurnSpeed = 2.5f;
    // Added to the template's top speed before the spread: 20 - 1.5 = 18.5.
    difficulty.botMaxSpeedShift = -1.5f;
    // Each index after the first takes another tenth off the shifted speed: 18.5, then 18.5 * 0.9
    // = 16.65, then 18.5 * 0.8 = 14.8.
    difficulty.botSpread = 0.1f;
    difficulty.botFollowsPlayerPace = true;
    difficulty.botCatchUpPaceMargin = 1.5f;
    difficulty.botLookAgainDistance = 35.0f;
    TransportSettings base;
    base.MaxSpeed = 20.0f;
    std::vector<float> tops;
    for (int index = 0; index < 3; ++index) {
        BotBehaviour& bot = Make("Bot", &level.GetTransform()).AddComponent<BotBehaviour>();
        difficulty.ApplyTo(bot, index);
        EXPECT_FLOAT_EQ(bot.catchUpDistance, 33.0f);
        EXPECT_FLOAT_EQ(bot.aheadSpeedFactor, 0.8f);
        EXPECT_FLOAT_EQ(bot.aheadEaseDistance, 44.0f);
        EXPECT_FLOAT_EQ(bot.minDistanceToStop, 55.0f);
        EXPECT_EQ(bot.lookAheadChoices, 3);
        EXPECT_FLOAT_EQ(bot.lookAheadDistance, 66.0f);
        EXPECT_FLOAT_EQ(bot.turnSpeed, 2.5f);
        EXPECT_TRUE(bot.followsPlayerPace);
        EXPECT_FLOAT_EQ(bot.catchUpPaceMargin, 1.5f);
        EXPECT_FLOAT_EQ(bot.lookAgainDistance, 35.0f);
        // The speed for catching up is not spread: the bots at index 0, 1 and 2 get the same
        // value.
        EXPECT_FLOAT_EQ(bot.speedUpSpeed, difficulty.botSpeedUpSpeed) << "bot " << index;
        tops.push_back(difficulty.BotTransport(&base, index)->MaxSpeed);
    }
    // Level 1 (no level info): the template's pace with the track's shift, spread by the index.
    EXPECT_FLOAT_EQ(tops[0], 18.5f);
    EXPECT_FLOAT_EQ(tops[1], 18.5f * 0.9f);
    EXPECT_FLOAT_EQ(tops[2], 18.5f * 0.8f);
}

// Every value that rises with the level number goes the same way, from its easiest to its
// hardest value.
TEST_F(LevelDifficultyTest, ValuesRiseFromTheirEasiestToTheirHardestLevel) {
    // One level number with the values a bot should hold after ApplyTo at that level.
    struct Case {
        int level;
        float changeDirectionDelay;
        float speedUpSpeed;
        int lookAheadChoices;
    };
    // Level 11 in 1..21 is 10 / 20 = 0.5 of the way: the delay is 2 + 0.5 * 2 = 3, the speed 30 +
    // 0.5 * 4 = 32 and the choices 4 + 0.5 * 8 = 8. Level 60 lies past the hardest level and keeps
    // the values of level 21.
    const Case cases[] = {
        {1, 2.0f, 30.0f, 4}, {11, 3.0f, 32.0f, 8}, {21, 4.0f, 34.0f, 12}, {60, 4.0f, 34.0f, 12}};
    for (const Case& c : cases) {
        engine::SceneObject& root = Make("Level");
        root.AddComponent<LevelInfo>().SetLevel(c.level);
        auto& difficulty = root.AddComponent<LevelDifficulty>();
        difficulty.easiestLevel = 1;
        difficulty.hardestLevel = 21;
        difficulty.botChangeDirectionDelay = 2.0f;
        difficulty.botChangeDirectionDelayHardest = 4.0f;
        difficulty.botSpeedUpSpeed = 30.0f;
        difficulty.botSpeedUpSpeedHardest = 34.0f;
        difficulty.botLookAheadChoices = 4;
        difficulty.botLookAheadChoicesHardest = 12;
        BotBehaviour& bot = Make("Bot", &root.GetTransform()).AddComponent<BotBehaviour>();
        // Called directly, after the level number and both ends of each range are set, so no frame
        // has to pass before the checks.
        difficulty.ApplyTo(bot);
        EXPECT_FLOAT_EQ(bot.changeDirectionDelay, c.changeDirectionDelay) << "level " << c.level;
        EXPECT_FLOAT_EQ(bot.speedUpSpeed, c.speedUpSpeed) << "level " << c.level;
        EXPECT_EQ(bot.lookAheadChoices, c.lookAheadChoices) << "level " << c.level;
    }
}

TEST_F(LevelDifficultyTest, APieceWithAGateRidesAlongOnlyFromItsLevel) {
    // Levels 9 and 10 lie on either side of the gate's threshold: the piece is off at 9 and on at
    // 10, so the level named by the gate is included.
    for (const int level : {1, 9, 10, 30}) {
        engine::SceneObject& root = Make("Level");
        root.AddComponent<LevelInfo>().SetLevel(level);
        engine::SceneObject& piece = Make("Row", &root.GetTransform());
        piece.AddComponent<DifficultyGate>().fromLevel = 10;
        // The gate gets its level after it is added, so its effect is read only once a frame has
        // run.
        Frames(1);
        EXPECT_EQ(piece.ActiveItself(), level >= 10) << "level " << level;
    }
    // Outside a generated level the piece counts as level 1.
    engine::SceneObject& loose = Make("Loose");
    // 2 is the lowest threshold that switches a piece off at level 1.
    loose.AddComponent<DifficultyGate>().fromLevel = 2;
    Frames(1);
    EXPECT_FALSE(loose.ActiveItself());
}

}  // namespace
