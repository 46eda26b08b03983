/*
 * Checks how a world loads, keeps and unloads scenes. The fixture registers three under build
 * indices 0 to 2, each with a callback that fills it with objects, and the tests load them by
 * index: in steps beside another scene, in place of the current one, or with a callback that
 * throws halfway.
 */
#include "support/TestWorld.h"

#include <stdexcept>

namespace {

class Marker : public engine::Component {
public:
    int value = 0;
};

class SceneTest : public TestWorld {
protected:
    SceneTest() {
        world.RegisterScene({"Startup", 0, [](engine::World& w, engine::Scene&) {
                                 w.CreateObject("Loader").AddComponent<Marker>().value = 0;
                             }});
        world.RegisterScene({"Game", 1, [](engine::World& w, engine::Scene&) {
                                 w.CreateObject("Manager").AddComponent<Marker>().value = 1;
                             }});
        world.RegisterScene({"Broken", 2, [](engine::World& w, engine::Scene&) {
                                 w.CreateObject("Half");
                                 throw std::runtime_error("bad scene");
                             }});
    }
};

TEST_F(SceneTest, AsyncAdditiveLoadTakesSeveralFramesWithProgress) {
    world.LoadScene(0);
    auto operation = world.LoadSceneInSteps(1, engine::LoadSceneMode::Additive);
    float last = operation->Progress();
    int frames = 0;
    // The limit of 10 frames ends the loop if the load never completes, so the test fails at the
    // IsDone check instead of hanging.
    while (!operation->IsDone() && frames < 10) {
        Frames(1);
        ++frames;
        EXPECT_GE(operation->Progress(), last);
        last = operation->Progress();
    }
    EXPECT_TRUE(operation->IsDone());
    EXPECT_GT(frames, 1);
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(world.LoadedSceneCount(), 2u);
    // An additive load leaves the first scene active. New objects go to the active scene, so "New"
    // lands in scene 1 only after the switch below.
    EXPECT_EQ(world.GetActiveScene()->BuildIndex(), 0);
    ASSERT_NE(world.GetSceneByBuildIndex(1), nullptr);
    EXPECT_TRUE(world.SetActiveScene(*world.GetSceneByBuildIndex(1)));
    EXPECT_EQ(world.CreateObject("New").GetScene()->BuildIndex(), 1);

    world.UnloadSceneInSteps(*world.GetSceneByBuildIndex(0));
    Frames(1);
    EXPECT_EQ(world.LoadedSceneCount(), 1u);
    EXPECT_EQ(world.Find("Loader"), nullptr);
}

TEST_F(SceneTest, SurvivorsOutliveASingleLoad) {
    world.LoadScene(1);
    engine::SceneObject* manager = world.Find("Manager");
    ASSERT_NE(manager, nullptr);
    engine::Handle<engine::SceneObject> kept(manager);
    world.KeepAcrossScenes(*manager);
    auto& other = world.CreateObject("Temporary");
    engine::Handle<engine::SceneObject> dropped(other);

    world.LoadScene(0);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    std::vector<Marker*> markers;
    world.FindObjectsOfType(markers);
    // One marker is on the kept Manager and the other on the Loader that scene 0 has just made.
    EXPECT_EQ(markers.size(), 2u);
}

TEST_F(SceneTest, AFailingSceneLeavesNothingBehind) {
    world.LoadScene(0);
    // The callback creates "Half" before it throws, so the failed load has to take that object out
    // again as well as the scene.
    EXPECT_THROW(world.LoadScene(2, engine::LoadSceneMode::Additive), std::runtime_error);
    EXPECT_EQ(world.LoadedSceneCount(), 1u);
    EXPECT_EQ(world.Find("Half"), nullptr);
    EXPECT_EQ(world.GetActiveScene()->BuildIndex(), 0);
    // No scene has index 42, and the call itself throws rather than a later frame.
    EXPECT_THROW(world.LoadSceneInSteps(42), engine::Argument);
}

}  // namespace
