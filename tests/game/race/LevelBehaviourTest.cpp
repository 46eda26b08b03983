/*
 * Tests how a level hands out finishing places and how it gives the view to the finish camera once
 * the level is won or lost. A real LevelManager is taken through its states, and the level
 * behaviour answers by raising the camera's priority. The camera brain shows the virtual camera
 * with the highest priority, so that number alone decides the view.
 */
#include "engine/camera/Cameras.h"
#include "engine/render/Camera.h"
#include "game/level/LevelManager.h"
#include "game/race/LevelBehaviour.h"
#include "support/TestWorld.h"

using Devavuzavez::Core::LevelManager;
using State = LevelManager::LevelStateType;

namespace {

// Adds nothing to its base: a seat depends only on which rider arrives and when.
class Rider : public BaseCharacterBehaviour {};

class LevelBehaviourTest : public TestWorld {
protected:
    LevelBehaviourTest() {
        manager = &Make("LevelManager").AddComponent<LevelManager>();
        Frames(1);  // initialises the level: NotPlaying
        finishCamera = &Make("FinishCamera").AddComponent<engine::VirtualCamera>();
        // Below the ride camera's 10, so the finish camera stays out of view until it is raised to
        // 20.
        finishCamera->priority = 5;
        level = &Make("Level").AddComponent<LevelBehaviour>();
        // Set after the component was added, so the camera has to be looked up when the level
        // ends, not when the behaviour is enabled.
        level->finishCamera = finishCamera;
    }
    Rider& NewRider(const char* name) { return Make(name).AddComponent<Rider>(); }

    LevelManager* manager;
    engine::VirtualCamera* finishCamera;
    LevelBehaviour* level;
};

TEST_F(LevelBehaviourTest, SeatsFollowTheOrderOfArrival) {
    Rider& bot1 = NewRider("Bot1");
    Rider& player = NewRider("Player");
    Rider& bot2 = NewRider("Bot2");
    EXPECT_EQ(level->OnFinish(bot1), 1);
    EXPECT_EQ(level->OnFinish(player), 2);
    EXPECT_EQ(level->OnFinish(bot2), 3);
}

TEST_F(LevelBehaviourTest, ARiderEnteringAgainKeepsItsSeatAndPushesTheOthersBack) {
    Rider& first = NewRider("First");
    Rider& second = NewRider("Second");
    EXPECT_EQ(level->OnFinish(first), 1);
    EXPECT_EQ(level->OnFinish(first), 1);
    // A seat is the place of a rider's first entry in a list that also keeps repeats: first,
    // first, second puts the second rider at 3.
    EXPECT_EQ(level->OnFinish(second), 3);
    EXPECT_EQ(level->finalSeats.size(), 3u);
}

TEST_F(LevelBehaviourTest, CheckLevelStateIsTrueOnlyInThatState) {
    EXPECT_FALSE(level->CheckLevelState(State::Playing));
    EXPECT_TRUE(level->CheckLevelState(State::NotPlaying));
    manager->StartLevel();
    EXPECT_TRUE(level->CheckLevelState(State::Playing));
    manager->PauseLevel();
    EXPECT_FALSE(level->CheckLevelState(State::Playing));
    manager->ResumeLevel();
    manager->WinLevel();
    EXPECT_FALSE(level->CheckLevelState(State::Playing));
    EXPECT_TRUE(level->CheckLevelState(State::Won));
}

TEST_F(LevelBehaviourTest, WinningOrLosingHandsTheViewToTheFinishCamera) {
    struct Case {
        bool win;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        // The round before left the priority at 20, so it is put back; completing the level then
        // prepares a new one that can be started.
        finishCamera->priority = 5;
        manager->CompleteLevel();
        manager->StartLevel();
        EXPECT_EQ(finishCamera->priority, 5) << "starting changes nothing";
        if (c.win) {
            manager->WinLevel();
        } else {
            manager->LoseLevel();
        }
        EXPECT_EQ(finishCamera->priority, 20);
    }
}

TEST_F(LevelBehaviourTest, TheFinishCameraTakesOverTheRideCamera) {
    engine::SceneObject& main = Make("Main Camera");
    main.AddComponent<engine::Camera>();
    auto& brain = main.AddComponent<engine::CameraBrain>();
    auto& ride = Make("RideCamera").AddComponent<engine::VirtualCamera>();
    ride.priority = 10;
    // The brain picks its camera during a frame, so one has to pass before each look at its
    // choice.
    Frames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &ride);
    manager->StartLevel();
    manager->WinLevel();
    Frames(1);
    EXPECT_EQ(brain.ActiveVirtualCamera(), finishCamera);
}

TEST_F(LevelBehaviourTest, DisabledItNoLongerListens) {
    level->SetEnabled(false);
    manager->StartLevel();
    manager->WinLevel();
    EXPECT_EQ(finishCamera->priority, 5);
}

TEST_F(LevelBehaviourTest, DisablingAfterTheManagerIsGoneChangesNothing) {
    world.DestroyAtOnce(manager->GetSceneObject());
    // Drops whatever the destruction itself logged, so that only lines from disabling would count.
    log.Clear();
    level->SetEnabled(false);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(level->CheckLevelState(State::Playing));
}

// A turn of 360 degrees ends where it began, so only the axis and the sign tell the flips apart: z
// for left and right, x for forward and back, y for around.
TEST_F(LevelBehaviourTest, TheFlipsAreFullTurns) {
    EXPECT_EQ(LevelBehaviour::LeftRotation, glm::vec3(0, 0, -360));
    EXPECT_EQ(LevelBehaviour::RightRotation, glm::vec3(0, 0, 360));
    EXPECT_EQ(LevelBehaviour::ForwardRotation, glm::vec3(360, 0, 0));
    EXPECT_EQ(LevelBehaviour::BackRotation, glm::vec3(-360, 0, 0));
    EXPECT_EQ(LevelBehaviour::AroundLeftRotation, glm::vec3(0, -360, 0));
    EXPECT_EQ(LevelBehaviour::AroundRightRotation, glm::vec3(0, 360, 0));
}

}  // namespace
