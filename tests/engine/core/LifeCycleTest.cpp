/*
 * Checks when a world calls component handlers, and what handles and lookups report, as objects
 * are made, switched on and off, and destroyed. Recorder components append "label.handler" strings
 * to a vector owned by the fixture, which they reach through the global g_calls. Tests step whole
 * frames and compare that vector with the expected list, clearing it between phases so that a
 * comparison covers just the latest step. The fixture sets the global pointer when it is built and
 * resets it when it goes.
 */
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string>* g_calls = nullptr;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string label) : m_label(std::move(label)) {}
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void AfterUpdate() override { Record("AfterUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnGameQuit() override { Record("Quit"); }

private:
    void Record(const char* what) {
        if (g_calls) {  // the world outlives the fixture's record
            g_calls->push_back(m_label + "." + what);
        }
    }
    std::string m_label;
};

// Enables another component from its own Update.
class Spawner : public engine::Component {
public:
    // The flag lets only the first Update add a Recorder. Without it the second frame of the test
    // would add another, whose Awake and OnEnable would mix into the expected list.
    void Update() override {
        if (!spawned) {
            spawned = true;
            GetSceneObject().AddComponent<Recorder>("late");
        }
    }
    bool spawned = false;
};

class LifeCycleTest : public TestWorld {
protected:
    LifeCycleTest() { g_calls = &calls; }
    // This body runs before calls is destroyed and before the base class is torn down, so handlers
    // that run during the teardown find null and record nothing.
    ~LifeCycleTest() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LifeCycleTest, HandlersRunInFrameOrder) {
    auto& object = Make("A");
    object.AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // frame.
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
    calls.clear();
    Frames(2);
    EXPECT_EQ(calls, (Calls{"a.Start", "a.Update", "a.AfterUpdate", "a.Update", "a.AfterUpdate"}));
    calls.clear();
    world.Destroy(object);
    // Destroy calls no handler by itself. The object still gets its Update and AfterUpdate in the
    // next frame, and OnDisable and OnDestroy follow at the end of it.
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, (Calls{"a.Update", "a.AfterUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifeCycleTest, ComponentEnabledDuringAFrameStartsBeforeItsFirstUpdate) {
    Make("S").AddComponent<Spawner>();
    Frames(1);
    // The new component wakes at once inside the Spawner's Update but sits out the rest of that
    // frame: it gets neither Start nor AfterUpdate until the next one.
    EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable"}));
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (Calls{"late.Start", "late.Update", "late.AfterUpdate"}));
}

TEST_F(LifeCycleTest, InactiveObjectDefersAwakeUntilActivated) {
    auto& parent = Make("Parent");
    parent.SetActive(false);
    auto& child = Make("Child", &parent.GetTransform());
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(calls.empty());
    // The child's own flag stays true; only the inactive parent holds back its Awake.
    EXPECT_TRUE(child.ActiveItself());
    EXPECT_FALSE(child.ActiveWithParents());
    parent.SetActive(true);
    EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable"}));
    calls.clear();
    parent.SetActive(false);
    EXPECT_EQ(calls, (Calls{"c.OnDisable"}));
}

TEST_F(LifeCycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
    auto& recorder = Make("A").AddComponent<Recorder>("a");
    // Disabled before its first frame, the component is still owed its Start. The record is then
    // cleared of what adding and disabling it wrote, and enabling it later brings no second Awake.
    recorder.SetEnabled(false);
    calls.clear();
    Frames(2);
    EXPECT_TRUE(calls.empty());
    recorder.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(calls, (Calls{"a.OnEnable", "a.Start", "a.Update", "a.AfterUpdate"}));
}

// Objects made and destroyed before their first frame, from the front, the middle and the end
// of those waiting: the others still start, in the order they were made, and the destroyed
// ones never do, also when new ones are made after the last waiting one went.
TEST_F(LifeCycleTest, OnlyTheSurvivorsOfThoseWaitingToStartStartInOrder) {
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(&Make("O"));
        objects.back()->AddComponent<Recorder>(std::to_string(i));
    }
    // 5 and 4 go from the end, 2 from the middle and 0 from the front, which leaves 1 and 3
    // waiting.
    for (const int gone : {5, 4, 2, 0}) {
        world.DestroyAtOnce(*objects[static_cast<size_t>(gone)]);
    }
    Make("N").AddComponent<Recorder>("new");
    auto& last = Make("L");
    last.AddComponent<Recorder>("last");
    world.DestroyAtOnce(last);
    calls.clear();
    Frames(1);
    Calls starts;
    for (const std::string& call : calls) {
        // The frame also records Update and AfterUpdate for the survivors, so only the Start
        // entries are picked out, in the order they came.
        if (call.ends_with(".Start")) {
            starts.push_back(call);
        }
    }
    EXPECT_EQ(starts, (Calls{"1.Start", "3.Start", "new.Start"}));
}

TEST_F(LifeCycleTest, HandlesReadAsNoneOnlyAfterTheFrameEnds) {
    auto& object = Make("A");
    auto& recorder = object.AddComponent<Recorder>("a");
    engine::Handle<engine::SceneObject> objectHandle(object);
    engine::Handle<Recorder> componentHandle(recorder);
    world.Destroy(object);
    // The object counts as destroyed right after the call, yet handles still reach it until the
    // frame has run. Code that must not touch a dying object in between has to ask IsDestroyed.
    EXPECT_TRUE(objectHandle);
    EXPECT_TRUE(object.IsDestroyed());
    Frames(1);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(objectHandle.Get(), nullptr);
}

TEST_F(LifeCycleTest, DestroyingAParentTakesItsChildren) {
    auto& parent = Make("Parent");
    auto& child = Make("Child", &parent.GetTransform());
    child.AddComponent<Recorder>("c");
    engine::Handle<engine::SceneObject> childHandle(child);
    world.Destroy(parent);
    Frames(1);
    EXPECT_FALSE(childHandle);
    // Only the parent was passed to Destroy, so a count of zero shows that the child left the
    // world with it.
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_EQ(calls.back(), "c.OnDestroy");
}

TEST_F(LifeCycleTest, QuitRunsTheQuitHandlers) {
    Make("A").AddComponent<Recorder>("a");
    calls.clear();
    world.Quit();
    // The quit handlers run inside Quit, without a frame, and neither OnDisable nor OnDestroy has
    // been called by then.
    EXPECT_EQ(calls, (Calls{"a.Quit"}));
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(LifeCycleTest, LookupsFollowTheHierarchy) {
    auto& root = Make("Root");
    auto& middle = Make("Middle", &root.GetTransform());
    auto& leaf = Make("Leaf", &middle.GetTransform());
    auto& hidden = Make("Hidden", &root.GetTransform());
    hidden.SetActive(false);
    auto& deep = leaf.AddComponent<Recorder>("deep");
    auto& off = hidden.AddComponent<Recorder>("off");

    EXPECT_EQ(root.FindInChildren<Recorder>(), &deep);
    // The search upwards begins with the object itself, so the leaf finds its own component, while
    // the middle object, with none on itself or above, finds null.
    EXPECT_EQ(leaf.FindInParents<Recorder>(), &deep);
    EXPECT_EQ(middle.FindInParents<Recorder>(), nullptr);
    // Inactive objects are skipped, even when the search starts at one, unless true is passed.
    // That is why the list below holds two entries, deep and off.
    EXPECT_EQ(hidden.FindInChildren<Recorder>(), nullptr);
    EXPECT_EQ(hidden.FindInChildren<Recorder>(true), &off);
    std::vector<Recorder*> all;
    root.FindAllInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), &deep);
    EXPECT_EQ(root.GetTransform().Find("Middle/Leaf"), &leaf.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("Middle/Nope"), nullptr);
}

}  // namespace

namespace {

// Overrides one per-frame hook each; components that override none leave the frame loop.
class OnlyLate : public engine::Component {
public:
    void AfterUpdate() override { ++late; }
    int late = 0;
};
class OnlyFixed : public engine::Component {
public:
    void FixedStep() override { ++fixed; }
    int fixed = 0;
};
class NoHooks : public engine::Component {};

TEST_F(LifeCycleTest, EachOverriddenHookKeepsRunningWhileTheOthersAreSkipped) {
    auto& object = Make("A");
    auto& late = object.AddComponent<OnlyLate>();
    auto& fixed = object.AddComponent<OnlyFixed>();
    // Put ahead of the Recorder, so that a component with no hooks comes before one that must keep
    // running.
    object.AddComponent<NoHooks>();
    auto& after = object.AddComponent<Recorder>("after");
    Frames(30);  // 0.5 s: 25 fixed steps of 0.02 s
    EXPECT_EQ(late.late, 30);
    EXPECT_EQ(fixed.fixed, 25);
    // Disabling and enabling again puts a component back in the loop, in enabling order.
    late.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(late.late, 30);
    calls.clear();
    late.SetEnabled(true);
    after.SetEnabled(false);
    after.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(late.late, 31);
    // There is no Start here: it ran in the first of the 30 frames, and enabling the component
    // again does not repeat it.
    EXPECT_EQ(calls,
              (Calls{"after.OnDisable", "after.OnEnable", "after.Update", "after.AfterUpdate"}));
    // A component made in a frame after the others left still gets its hooks.
    auto& second = Make("B").AddComponent<OnlyLate>();
    Frames(2);
    // Added between frames, the component gets its hook in the very next one, so two frames give
    // two calls.
    EXPECT_EQ(second.late, 2);
}

}  // namespace
