// Which camera is the main one while two scenes each bring theirs (a loading scene's and the
// game's): the one that came in last shows its view at once, unless another is set deeper.
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

namespace {

class MainCameraTest : public TestWorld {
protected:
    engine::Camera& MainTagged(const char* name, int depth = 0) {
        engine::SceneObject& object = Make(name);
        object.SetTag("MainCamera");
        auto& camera = object.AddComponent<engine::Camera>();
        camera.depth = depth;
        return camera;
    }
};

TEST_F(MainCameraTest, TheLastEnabledMainCameraWinsAndTheFirstComesBackWhenItGoes) {
    engine::Camera& loading = MainTagged("Loading Camera");
    Make("Untagged Camera").AddComponent<engine::Camera>().depth = 5;
    EXPECT_EQ(engine::Camera::Main(), &loading);
    engine::Camera& game = MainTagged("Game Camera");
    EXPECT_EQ(engine::Camera::Main(), &game);
    game.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(), &loading);
    game.SetEnabled(true);  // enabled again: the latest once more
    EXPECT_EQ(engine::Camera::Main(), &game);
}

TEST_F(MainCameraTest, ADeeperMainCameraWinsWhateverTheOrder) {
    engine::Camera& deep = MainTagged("Deep", 2);
    MainTagged("Later");
    EXPECT_EQ(engine::Camera::Main(), &deep);
}

}  // namespace
