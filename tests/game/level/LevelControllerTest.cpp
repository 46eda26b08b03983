#include "engine/storage/Prefs.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/ui/ScoreManager.h"
#include "support/TestWorld.h"

namespace core = Devavuzavez::Core;

namespace {

// The controller's own duties, without a level generation manager in the scene.
class LevelControllerTest : public TestWorld {
protected:
    LevelControllerTest() {
        engine::Prefs::DeleteAll();
        core::LevelManager::PauseInitialisationDueToPreloading = false;
    }
    ~LevelControllerTest() override { engine::Prefs::DeleteAll(); }

    void Play() {
        levels.StartLevel();
        levels.UpdateProgress(0.8f);
    }

    core::LevelManager& levels = Make("LevelManager").AddComponent<core::LevelManager>();
    ScoreManager& score = Make("Score").AddComponent<ScoreManager>();
    core::LevelController& controller = Make("Controller").AddComponent<core::LevelController>();
};

TEST_F(LevelControllerTest, EachInitialisationStartsTheProgressAtZero) {
    Frames(1);
    Play();
    levels.WinLevel();
    levels.CompleteLevel();
    EXPECT_FLOAT_EQ(levels.Progress(), 0.0f);
}

TEST_F(LevelControllerTest, CompletingALostLevelResetsTheScore) {
    Frames(1);
    score.SetScore(25);
    Play();
    levels.LoseLevel();
    levels.CompleteLevel();
    EXPECT_EQ(score.Score(), 0);
    EXPECT_EQ(score.BestScore(), 25);
}

TEST_F(LevelControllerTest, CompletingAWonLevelKeepsTheScore) {
    Frames(1);
    score.SetScore(25);
    Play();
    levels.WinLevel();
    levels.CompleteLevel();
    EXPECT_EQ(score.Score(), 25);
    EXPECT_EQ(levels.Level(), 2);
}

TEST_F(LevelControllerTest, DisabledControllerNoLongerAnswers) {
    Frames(1);
    controller.SetEnabled(false);
    score.SetScore(25);
    Play();
    levels.LoseLevel();
    levels.CompleteLevel();
    EXPECT_EQ(score.Score(), 25);
    EXPECT_FLOAT_EQ(levels.Progress(), 0.8f);
}

TEST_F(LevelControllerTest, DisablingAfterTheLevelManagerIsGoneIsSafe) {
    Frames(1);
    world.Destroy(levels.GetSceneObject());
    Frames(1);
    controller.SetEnabled(false);
    EXPECT_EQ(core::LevelManager::Instance(), nullptr);
}

}  // namespace
