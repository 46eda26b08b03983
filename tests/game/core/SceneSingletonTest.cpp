/*
 * Exercises two ways to keep one instance of a component: a base class whose creation handler
 * claims the instance, and a holder that a component constructs in its own handler. In both, the
 * claimed object ends up in the persistent scene. They differ afterwards: the base class leaves
 * duplicates alive and gives no successor once its instance is destroyed, while the holder
 * destroys duplicates and accepts a new instance. The state belongs to a world, and the static
 * calls answer for the current one. The last test covers scene lookups and their order.
 */
#include "game/core/EmbeddedSingleton.h"
#include "game/core/SceneExtensions.h"
#include "game/core/SceneSingleton.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Devavuzavez::Core::EmbeddedSingleton;
using Devavuzavez::Core::SceneExtensions;
using Devavuzavez::Core::SceneSingleton;
using Devavuzavez::Core::detail::SingletonState;

class Manager : public SceneSingleton<Manager> {
public:
    int startUps = 0;

protected:
    // The override must call the base handler, which claims the instance; the counter then shows
    // how often the start-up ran.
    void Awake() override {
        SceneSingleton<Manager>::Awake();
        ++startUps;  // the derived start-up after the base handler
    }
};

// Asks for the manager from its own creation handler.
class EarlyCaller : public engine::Component {
public:
    Manager* seen = nullptr;
    void Awake() override { seen = Manager::Instance(); }
};

// Keeps a holder of its own, as a manager with another base class does.
class OwnHolder : public engine::Component {
public:
    // The holder is a local that dies at once. Its constructor does the work, and the instance it
    // records is kept outside it.
    void Awake() override { EmbeddedSingleton<OwnHolder> holder(this); }
};

class SceneSingletonTest : public TestWorld {};

TEST_F(SceneSingletonTest, TheFirstManagerBecomesARootThatSurvivesSceneLoads) {
    auto& parent = Make("Managers");
    auto& object = Make("LevelManager", &parent.GetTransform());
    object.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    // The parent moved after the local position was set, so the world x is 10 + 1 = 11. Becoming a
    // root must keep that value; keeping the local position instead would give 1.
    const glm::vec3 worldPosition = object.GetTransform().Position();
    auto& manager = object.AddComponent<Manager>();

    EXPECT_EQ(Manager::Instance(), &manager);
    EXPECT_EQ(object.GetTransform().Parent(), nullptr);
    EXPECT_EQ(object.GetScene(), &world.PersistentScene());
    EXPECT_FLOAT_EQ(object.GetTransform().Position().x, worldPosition.x);

    world.RegisterScene(
        {"Other", 2, [](engine::World& w, engine::Scene&) { w.CreateObject("x"); }});
    // This load replaces the ordinary scenes, so the manager survives only because it was moved to
    // the persistent one.
    world.LoadScene(2);
    Frames(1);
    EXPECT_EQ(Manager::Instance(), &manager);
    EXPECT_EQ(manager.startUps, 1);
}

TEST_F(SceneSingletonTest, InstanceAskedBeforeTheCreationHandlerFindsTheManager) {
    auto& object = Make("Managers");
    // Inactive while both components are added, so neither handler runs until the object wakes;
    // they then run in the order the components were added.
    object.SetActive(false);
    auto& caller = object.AddComponent<EarlyCaller>();
    auto& manager = object.AddComponent<Manager>();
    object.SetActive(true);  // EarlyCaller wakes first and asks

    EXPECT_EQ(caller.seen, &manager);
    EXPECT_EQ(Manager::Instance(), &manager);
    // Being found by the early lookup and then waking itself must not start the manager twice.
    EXPECT_EQ(manager.startUps, 1);
    EXPECT_EQ(object.GetScene(), &world.PersistentScene());
}

TEST_F(SceneSingletonTest, ALaterManagerIsLeftAloneAndIsNotTheInstance) {
    auto& first = Make("First").AddComponent<Manager>();
    auto& secondObject = Make("Second");
    auto& second = secondObject.AddComponent<Manager>();
    Frames(2);
    EXPECT_FALSE(secondObject.IsDestroyed());
    EXPECT_NE(secondObject.GetScene(), &world.PersistentScene());
    // The later manager still runs its own start-up; it just fails to become the instance and
    // stays in its scene.
    EXPECT_EQ(second.startUps, 1);
    EXPECT_EQ(Manager::Instance(), &first);
}

TEST_F(SceneSingletonTest, ADestroyedInstanceReadsAsNoneForGood) {
    auto& object = Make("First");
    object.AddComponent<Manager>();
    world.Destroy(object);
    // Destruction is carried out by the frame, so the instance is read after it.
    Frames(1);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(SingletonState::In<Manager>(world).shuttingDown);

    // The holder stays: a new manager is not searched for.
    Make("Second").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SceneSingletonTest, DestroyingAManagerThatIsNotTheInstanceAlsoMarksShutdown) {
    auto& first = Make("First").AddComponent<Manager>();
    auto& second = Make("Second");
    second.AddComponent<Manager>();
    world.Destroy(second);
    Frames(1);
    // The mark belongs to the type, not to one object: any destroyed manager sets it. A recorded
    // instance that is still alive is returned all the same.
    EXPECT_TRUE(SingletonState::In<Manager>(world).shuttingDown);
    EXPECT_EQ(Manager::Instance(), &first);
}

TEST_F(SceneSingletonTest, WithoutAManagerInstanceIsNoneAndSearchesAgainLater) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    auto& object = Make("Later");
    object.SetActive(false);
    auto& manager = object.AddComponent<Manager>();
    // A failed search is not remembered, which is why the same call succeeds once the object is
    // active.
    EXPECT_EQ(Manager::Instance(), nullptr);  // inactive objects are not searched
    object.SetActive(true);
    EXPECT_EQ(Manager::Instance(), &manager);
}

TEST_F(SceneSingletonTest, QuittingBeforeAnyHolderStopsTheSearch) {
    auto& object = Make("Asleep");
    object.SetActive(false);
    object.AddComponent<Manager>();
    auto& quitter = Make("Quitter").AddComponent<Manager>();
    world.Quit();  // quitter is the instance already; its quit marks the type
    EXPECT_TRUE(SingletonState::In<Manager>(world).shuttingDown);
    EXPECT_EQ(Manager::Instance(), &quitter);
}

TEST_F(SceneSingletonTest, ANewWorldStartsWithoutInstances) {
    Make("First").AddComponent<Manager>();
    {
        // Creating a world makes it the current one, so the manager of the outer world is not
        // visible here. When this world is destroyed at the end of the block, the outer one is
        // current again and its manager is found.
        engine::World other;
        EXPECT_EQ(Manager::Instance(), nullptr);
        auto& manager = other.CreateObject("Mine").AddComponent<Manager>();
        EXPECT_EQ(Manager::Instance(), &manager);
    }
    EXPECT_NE(Manager::Instance(), nullptr);
}

TEST_F(SceneSingletonTest, AnOwnHolderDestroysLaterDuplicates) {
    auto& first = Make("First");
    auto& parent = Make("Parent");
    auto& firstHolder = first.AddComponent<OwnHolder>();
    // The duplicate sits under a parent to show that its own object is destroyed, not the
    // hierarchy it belongs to.
    auto& second = Make("Second", &parent.GetTransform());
    second.AddComponent<OwnHolder>();
    EXPECT_EQ(EmbeddedSingleton<OwnHolder>::S_Instance_(), &firstHolder);
    EXPECT_EQ(first.GetScene(), &world.PersistentScene());

    // Constructing a holder with the recorded instance changes nothing.
    EmbeddedSingleton<OwnHolder> again(&firstHolder);
    EXPECT_EQ(again._Instance(), &firstHolder);
    // A null argument neither clears nor replaces the recorded instance.
    EmbeddedSingleton<OwnHolder> none(nullptr);
    EXPECT_EQ(none._Instance(), &firstHolder);

    Frames(1);
    EXPECT_FALSE(first.IsDestroyed());
    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_NE(world.Find("Parent"), nullptr);
}

TEST_F(SceneSingletonTest, AnOwnHolderTakesANewInstanceOnceTheOldOneIsGone) {
    auto& first = Make("First");
    first.AddComponent<OwnHolder>();
    world.Destroy(first);
    Frames(1);
    EXPECT_EQ(EmbeddedSingleton<OwnHolder>::S_Instance_(), nullptr);
    // Unlike the base class, the holder lets a new component take the place of a destroyed one.
    auto& next = Make("Next").AddComponent<OwnHolder>();
    EXPECT_EQ(EmbeddedSingleton<OwnHolder>::S_Instance_(), &next);
}

// Looks a manager up from the input phase, before anything else made the singleton state.
class InputPoller : public engine::WorldSystem {
public:
    explicit InputPoller(engine::World&) {}
    void PollInput() override { found = Manager::Instance(); }
    Manager* found = nullptr;
};

TEST_F(SceneSingletonTest, ALookupFromAnEngineSystemIsSafe) {
    engine::World fresh;
    auto& poller = fresh.GetSystem<InputPoller>();
    // The first step polls with no manager and no singleton state in this world. The lookup must
    // give null and must not block the manager created afterwards, which the second step finds.
    fresh.Step();
    EXPECT_EQ(poller.found, nullptr);
    auto& object = fresh.CreateObject("Manager");
    object.SetActive(false);
    auto& manager = object.AddComponent<Manager>();
    object.SetActive(true);
    fresh.Step();
    EXPECT_EQ(poller.found, &manager);
}

class Marker : public engine::Component {};

TEST_F(SceneSingletonTest, SceneLookupsFollowRootsThenDepthFirst) {
    engine::Scene& scene = world.CreateScene("Level");
    world.SetActiveScene(scene);
    auto& a = Make("A");
    auto& a1 = Make("A1", &a.GetTransform());
    auto& a1x = Make("A1x", &a1.GetTransform());
    auto& a2 = Make("A2", &a.GetTransform());
    auto& b = Make("B");
    auto& hidden = Make("Hidden", &b.GetTransform());
    auto& c = Make("C");
    c.SetActive(false);
    Make("C1", &c.GetTransform());
    hidden.SetActive(false);

    EXPECT_EQ(SceneExtensions::FindObjectOfType<Marker>(scene), nullptr);
    auto& deep = a1x.AddComponent<Marker>();
    hidden.AddComponent<Marker>();
    c.AddComponent<Marker>();
    // The markers on Hidden and C do not count because those objects are inactive. The search goes
    // down through A to A1x before it would reach B.
    EXPECT_EQ(SceneExtensions::FindObjectOfType<Marker>(scene), &deep);
    auto& onB = b.AddComponent<Marker>();
    a1x.SetActive(false);
    EXPECT_EQ(SceneExtensions::FindObjectOfType<Marker>(scene), &onB);
    // Active again, since the lists below leave out inactive objects under the roots.
    a1x.SetActive(true);

    // The list starts with the roots, inactive ones included: A, B, C. Then each active root is
    // walked depth first, itself included: A, A1, A1x, A2, then B. Active roots therefore appear
    // twice, while C1 and Hidden do not appear because C and Hidden are inactive.
    const std::vector<engine::SceneObject*> expected{&a, &b, &c, &a, &a1, &a1x, &a2, &b};
    EXPECT_EQ(SceneExtensions::GetAllSceneObjects(scene), expected);
    // The vector starts with an entry to show that the call replaces the contents and does not
    // append.
    std::vector<engine::SceneObject*> out{&c};
    SceneExtensions::GetAllSceneObjects(scene, out);
    EXPECT_EQ(out, expected);
}

}  // namespace
