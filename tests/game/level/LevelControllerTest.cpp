/*
 * Checks how a LevelController answers the events of a LevelManager: what happens to the progress
 * and the score when a level is completed or initialised again. The tests step one frame, then
 * drive the level manager and read the results from it and the score manager. The same steps with
 * a disabled controller show which effects are its own.
 */
#include "engine/storage/Prefs.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/ui/ScoreManager.h"
#include "support/TestWorld.h"

#include <vector>

namespace core = Devavuzavez::Core;

namespace {

// The controller's own duties, without a level generation manager in the scene.
class LevelControllerTest : public TestWorld {
protected:
    // This body runs after the members below are built, so the flag is set once the level manager
    // exists but before its first frame, which the tests step themselves.
    LevelControllerTest() {
        engine::Prefs::DeleteAll();
        core::LevelManager::PauseInitialisationDueToPreloading = false;
    }
    // Nothing saved in one test may reach the next.
    ~LevelControllerTest() override { engine::Prefs::DeleteAll(); }

    // Progress ends at 0.8, so that a later reset to 0 can be told from a value never touched.
    void Play() {
        levels.StartLevel();
        levels.UpdateProgress(0.8f);
    }

    // Members are built in the order of their declaration, so the level manager and the score
    // manager exist before the controller.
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

// The same steps as in the lost level above, yet the score stays at 25 and the progress at 0.8.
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

TEST_F(LevelControllerTest, DisablingTakesItsSixListenersOffALiveManagerAndSkipsAGoneOne) {
    Frames(1);
    engine::Event<>* events[] = {&levels.OnLevelInit,  &levels.OnLevelAwake,
                                 &levels.OnLevelStart, &levels.OnLevelWin,
                                 &levels.OnLevelLose,  &levels.OnLevelComplete};
    std::vector<size_t> with;
    for (engine::Event<>* event : events) {
        with.push_back(event->ListenerCount());
    }
    controller.SetEnabled(false);
    // Comparing with the counts taken before, and not with fixed numbers, leaves room for
    // listeners of other components.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(events[i]->ListenerCount(), with[i] - 1) << i;
    }
    controller.SetEnabled(true);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(events[i]->ListenerCount(), with[i]) << i;
    }
    // Teardown: the manager went first; the controller neither reaches it nor fails, and
    // enabling it again finds no manager to listen to.
    world.Destroy(levels.GetSceneObject());
    Frames(1);
    ASSERT_EQ(core::LevelManager::Instance(), nullptr);
    controller.SetEnabled(false);
    controller.SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
