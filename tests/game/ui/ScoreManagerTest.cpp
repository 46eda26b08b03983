/*
 * Tests the score manager without any interface: its score, the best score kept in the preferences
 * and the two change events. The fixture empties the preferences around each test, because the
 * saved best score is read when a manager initialises. Create() makes one that is live at once;
 * tests that must hear the initial load add the component to an inactive object, subscribe and
 * then activate it.
 */
#include "engine/storage/Prefs.h"
#include "game/ui/ScoreManager.h"
#include "support/TestWorld.h"

namespace {

class ScoreManagerTest : public TestWorld {
protected:
    // Runs before a test makes its manager, so no best score from elsewhere is loaded.
    ScoreManagerTest() { engine::Prefs::DeleteAll(); }
    ~ScoreManagerTest() override { engine::Prefs::DeleteAll(); }

    ScoreManager& Create() { return Make("Score").AddComponent<ScoreManager>(); }
};

TEST_F(ScoreManagerTest, FirstRunStartsAtZeroAndWritesNothing) {
    ScoreManager& score = Create();
    EXPECT_EQ(score.Score(), 0);
    EXPECT_EQ(score.BestScore(), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("BestScore"));
}

TEST_F(ScoreManagerTest, BestScoreFollowsTheScoreUpButNeverDown) {
    ScoreManager& score = Create();
    int bestChanges = 0;
    score.OnBestScoreChange.Add([&] { ++bestChanges; });
    score.SetScore(5);
    // Lower than the best, so it changes the score but raises no second best-score event.
    score.SetScore(3);
    EXPECT_EQ(score.Score(), 3);
    EXPECT_EQ(score.BestScore(), 5);
    EXPECT_EQ(engine::Prefs::GetInt("BestScore"), 5);
    EXPECT_EQ(bestChanges, 1);
    score.SetBestScore(4);
    EXPECT_EQ(score.BestScore(), 5);
}

TEST_F(ScoreManagerTest, SavedBestScoreIsLoadedAndAnnouncedOnce) {
    engine::Prefs::SetInt("BestScore", 12);
    engine::SceneObject& object = Make("Score");
    object.SetActive(false);
    ScoreManager& score = object.AddComponent<ScoreManager>();
    int bestChanges = 0;
    score.OnBestScoreChange.Add([&] { ++bestChanges; });
    object.SetActive(true);  // created now
    EXPECT_EQ(score.BestScore(), 12);
    EXPECT_EQ(bestChanges, 1);
    EXPECT_EQ(engine::Prefs::GetInt("BestScore"), 12);
}

TEST_F(ScoreManagerTest, EveryScoreWriteIsAnnouncedAndEarlierListenersAreKept) {
    engine::SceneObject& object = Make("Score");
    object.SetActive(false);
    ScoreManager& score = object.AddComponent<ScoreManager>();
    int changes = 0;
    score.OnScoreChange.Add([&] { ++changes; });  // before the manager initialises
    object.SetActive(true);
    score.SetScore(2);
    score.SetScore(2);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(score.BestScore(), 2);
    score.Initialize();  // a second initialisation binds nothing twice
    // A handler of the listener bound twice would count 4 here instead of 3.
    score.SetScore(7);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(score.BestScore(), 7);
}

TEST_F(ScoreManagerTest, InstanceIsTheFirstManager) {
    ScoreManager& first = Create();
    Create();
    EXPECT_EQ(ScoreManager::Instance(), &first);
}

}  // namespace
