// The game scene starts from its file: the managers, the camera rig and the first level.
#include "engine/core/Screen.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"
#include "game/race/LevelBehaviour.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Loads the registered game scene into a test world and looks at it after a few frames. One test
// reads the state the managers and the level start in, the other sends a touch through the input
// system and follows its press and release to the input manager. The game types are registered in
// the constructor, so they are known before a test body reads the scenes that use them.
class GameSceneTest : public TestWorld {
protected:
    GameSceneTest() { RegisterGameTypes(); }
};

TEST_F(GameSceneTest, StartsWithTheFirstLevelAndTheMainCamera) {
    engine::DataReport report;
    ASSERT_TRUE(engine::RegisterScenes(world, engine::AssetDatabase::Main(), report))
        << report.ToString();
    world.LoadScene(1);
    Frames(3);
    EXPECT_NE(engine::Camera::Main(), nullptr);
    ASSERT_NE(Devavuzavez::Core::LevelManager::Instance(), nullptr);
    EXPECT_EQ(Devavuzavez::Core::LevelManager::Instance()->LevelState(),
              Devavuzavez::Core::LevelManager::LevelStateType::NotPlaying);
    EXPECT_NE(world.FindObjectOfType<LevelBehaviour>(), nullptr);
}

TEST_F(GameSceneTest, APressOnTheScreenIsSeenByTheInputManager) {
    // Set before the scene loads, so the touch at (540, 700) is at half the width and about 36% of
    // the height.
    engine::Screen::Of(world).SetSize({1080, 1920});
    engine::DataReport report;
    ASSERT_TRUE(engine::RegisterScenes(world, engine::AssetDatabase::Main(), report))
        << report.ToString();
    world.LoadScene(1);
    Frames(3);
    InputManager* input = InputManager::Instance();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->InputPanel(), nullptr);
    EXPECT_FALSE(input->HasInputStarted());
    auto& touches = engine::InputSystem::Of(world);
    // Low on the screen, away from the level progress and the score at the top.
    touches.QueueTouch(1, engine::TouchPhase::Began, {540.0f, 700.0f});
    // Queueing only stores the touch; a frame has to run before the manager's state is read.
    Frames(1);
    EXPECT_TRUE(input->HasInputStarted());
    touches.QueueTouch(1, engine::TouchPhase::Ended, {540.0f, 700.0f});
    Frames(1);
    EXPECT_FALSE(input->HasInputStarted());
}

}  // namespace
