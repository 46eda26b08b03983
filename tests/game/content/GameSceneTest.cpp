// The game scene starts from its file: the managers, the camera rig and the first level.
#include "engine/data/Data.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"
#include "game/race/LevelBehaviour.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
