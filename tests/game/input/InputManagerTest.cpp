#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "game/input/InputManager.h"
#include "support/InputArea.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

using engine::InputSystem;
using engine::TouchPhase;

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void Start(glm::vec2) { calls->push_back(name + " start"); }
    void Swipe(glm::vec2, SwipeDirection) { calls->push_back(name + " swipe"); }
};

class InputManagerFixture : public TestWorld {
protected:
    void Touch(TouchPhase phase, glm::vec2 pixels) {
        InputSystem::Of(world).QueueTouch(1, phase, pixels);
        world.Step();
    }
    std::vector<std::string> calls;
};

TEST_F(InputManagerFixture, RelaysToThePanelInSubscriptionOrder) {
    auto& panel = MakeInputArea(world, "Panel");
    auto& manager = Make("Input").AddComponent<InputManager>();
    EXPECT_EQ(InputManager::Instance(), &manager);
    EXPECT_EQ(manager.InputPanel(), &panel);
    Listener a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
    panel.OnInputStart.Add(&a, &Listener::Start);
    manager.OnInputStart.Add(&b, &Listener::Start);
    panel.OnInputStart.Add(&c, &Listener::Start);
    manager.OnInputStart.Add([this](glm::vec2) { calls.push_back("d start"); });
    manager.OnSwipe.Add(&b, &Listener::Swipe);
    Touch(TouchPhase::Began, {0.0f, 0.0f});
    Touch(TouchPhase::Moved, {100.0f, 0.0f});
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a start", "b start", "c start", "d start", "b swipe"}));
    // Taking one off through the manager takes it off the panel.
    calls.clear();
    manager.OnInputStart.Remove(&b, &Listener::Start);
    Touch(TouchPhase::Began, {0.0f, 0.0f});
    EXPECT_EQ(calls, (std::vector<std::string>{"a start", "c start", "d start"}));
}

TEST_F(InputManagerFixture, RemovingAListenerNeverAddedChangesNothing) {
    auto& panel = MakeInputArea(world, "Panel");
    auto& manager = Make("Input").AddComponent<InputManager>();
    Listener a{&calls, "a"}, stranger{&calls, "x"};
    manager.OnInputStart.Add(&a, &Listener::Start);
    const size_t before = panel.OnInputStart.ListenerCount();
    manager.OnInputStart.Remove(&stranger, &Listener::Start);
    manager.OnInputStart.Remove(uint64_t{12345});
    EXPECT_EQ(panel.OnInputStart.ListenerCount(), before);
    Touch(TouchPhase::Began, {0.0f, 0.0f});
    EXPECT_EQ(calls, (std::vector<std::string>{"a start"}));
}

TEST_F(InputManagerFixture, HasInputStartedFollowsThePress) {
    MakeInputArea(world, "Panel");
    auto& manager = Make("Input").AddComponent<InputManager>();
    EXPECT_FALSE(manager.HasInputStarted());
    Touch(TouchPhase::Began, {0.0f, 0.0f});
    EXPECT_TRUE(manager.HasInputStarted());
    Touch(TouchPhase::Moved, {0.0f, 200.0f});  // a swipe keeps the press going
    EXPECT_TRUE(manager.HasInputStarted());
    Touch(TouchPhase::Ended, {0.0f, 200.0f});
    EXPECT_FALSE(manager.HasInputStarted());
}

TEST_F(InputManagerFixture, WithoutAPanelNothingHappensUntilOneExists) {
    auto& manager = Make("Input").AddComponent<InputManager>();
    Listener a{&calls, "a"};
    manager.OnInputStart.Add(&a, &Listener::Start);
    EXPECT_EQ(manager.OnInputStart.Add([](glm::vec2) {}), 0u);
    EXPECT_EQ(manager.InputPanel(), nullptr);
    Touch(TouchPhase::Began, {0.0f, 0.0f});
    EXPECT_FALSE(manager.HasInputStarted());
    EXPECT_TRUE(calls.empty());
    // A panel that appears later is found on the next use.
    auto& panel = MakeInputArea(world, "Panel");
    EXPECT_EQ(manager.InputPanel(), &panel);
}

TEST_F(InputManagerFixture, ADestroyedPanelIsLookedUpAgain) {
    auto& first = MakeInputArea(world, "Panel");
    auto& manager = Make("Input").AddComponent<InputManager>();
    ASSERT_EQ(manager.InputPanel(), &first);
    world.Destroy(first.GetSceneObject());
    world.Step();
    EXPECT_EQ(manager.InputPanel(), nullptr);
    auto& second = MakeInputArea(world, "Panel 2");
    EXPECT_EQ(manager.InputPanel(), &second);
    // The manager's own listeners moved to the new panel with the search.
    Touch(TouchPhase::Began, {0.0f, 0.0f});
    EXPECT_TRUE(manager.HasInputStarted());
    Touch(TouchPhase::Ended, {0.0f, 0.0f});
    EXPECT_FALSE(manager.HasInputStarted());
    // Disabling takes them off, enabling puts them back once.
    const size_t withManager = second.OnInputStart.ListenerCount();
    manager.SetEnabled(false);
    EXPECT_EQ(second.OnInputStart.ListenerCount(), withManager - 1);
    manager.SetEnabled(true);
    manager.SetEnabled(true);
    EXPECT_EQ(second.OnInputStart.ListenerCount(), withManager);
}

TEST_F(InputManagerFixture, APanelThatComesUpAfterTheManagerStillDrivesTheFlag) {
    // As in the game scene: the managers come first, the canvas with the panel later.
    auto& manager = Make("Input").AddComponent<InputManager>();
    MakeInputArea(world, "Panel");
    world.Step();  // the manager's first frame
    Touch(TouchPhase::Began, {10.0f, 10.0f});
    EXPECT_TRUE(manager.HasInputStarted());
    Touch(TouchPhase::Ended, {10.0f, 10.0f});
    EXPECT_FALSE(manager.HasInputStarted());
}

TEST_F(InputManagerFixture, IsASceneSingletonThatSurvivesSceneLoads) {
    engine::SceneObject& managers = Make("Managers");
    auto& first = Make("Input", &managers.GetTransform()).AddComponent<InputManager>();
    // Its creation made it a root object kept across loads, with no lookup needed.
    EXPECT_EQ(first.GetTransform().Parent(), nullptr);
    EXPECT_EQ(InputManager::Instance(), &first);
    // A second one stays where it is and is not the instance.
    auto& second = Make("Input 2", &managers.GetTransform()).AddComponent<InputManager>();
    EXPECT_EQ(InputManager::Instance(), &first);
    EXPECT_NE(second.GetTransform().Parent(), nullptr);
    EXPECT_FALSE(second.IsDestroyed());
    world.RegisterScene({"Other", 5, [](engine::World&, engine::Scene&) {}});
    world.LoadScene(5);
    world.Step();
    EXPECT_EQ(InputManager::Instance(), &first);
    // Once the instance is gone, Instance reads none; no new search picks the second.
    world.Destroy(first.GetSceneObject());
    world.Step();
    EXPECT_EQ(InputManager::Instance(), nullptr);
}

}  // namespace
