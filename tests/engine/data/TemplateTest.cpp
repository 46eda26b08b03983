/*
 * Builds scene objects from template files, live trees and scene files, and checks that each copy
 * is wired to its own objects. The fixture registers the test components, clears the journal that
 * Probe writes as it wakes, and offers Load for templates and Child for finding an object by its
 * path. Many tests take the same route: load or build a tree, instantiate it, then compare
 * pointers held by the copy with objects found in it. Others save a tree back to JSON, register
 * scenes at once or for reading when built, or compare the world's object count around a failure.
 */
#include "DataTestTypes.h"
#include "engine/math/Euler.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <stdexcept>

namespace {

using engine::AssetDatabase;
using engine::DataReport;
using engine::SceneObject;

class TemplateTest : public TestWorld {
protected:
    TemplateTest() {
        RegisterDataTestTypes();
        // The journal is static and keeps its entries from one test to the next, and several tests
        // compare it as a whole.
        Probe::Journal().clear();
    }

    // A failed load is recorded but does not end the test, so callers assert on the pointer before
    // they use it.
    std::shared_ptr<const engine::ObjectTemplate> Load(const char* path) {
        auto loaded = assets.LoadTemplate(path, report);
        EXPECT_TRUE(loaded) << report.ToString();
        return loaded;
    }

    // The path starts below the given object and may go down several levels, as in "Body/Wheel".
    // It has to lead to an existing object, because the result is dereferenced to return a
    // reference.
    static SceneObject& Child(SceneObject& object, const char* path) {
        engine::Transform* found = object.GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetSceneObject();
    }

    AssetDatabase assets{kGoodAssets};
    DataReport report;
};

TEST_F(TemplateTest, InstantiatesTheTreeWithItsPlacementAndComponents) {
    const auto rider = Load("templates/rider.json");
    ASSERT_TRUE(rider);
    SceneObject& copy = engine::Instantiate(*rider);
    EXPECT_EQ(copy.Name(), "Rider");
    EXPECT_EQ(copy.Tag(), "Player");
    EXPECT_EQ(copy.Layer(), 8);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), glm::vec3(0, 0.5f, 0));
    // Angles are compared within 1e-3, while position and scale have to match exactly.
    EXPECT_TRUE(glm::all(
        glm::epsilonEqual(copy.GetTransform().LocalEulerAngles(), glm::vec3(0, 90, 0), 1e-3f)));
    EXPECT_EQ(copy.GetTransform().LocalScale(), glm::vec3(2));
    SceneObject& body = Child(copy, "Body");
    SceneObject& wheel = Child(copy, "Body/Wheel");
    // The wheel's own flag is off, and that must not reach up to the body above it.
    EXPECT_FALSE(wheel.ActiveItself());
    EXPECT_TRUE(body.ActiveWithParents());
    Spinner* spinner = body.GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->Enabled());
    EXPECT_EQ(spinner->rate, 45.0f);
    // A copy made without a parent becomes the last root object of the active scene.
    EXPECT_EQ(world.GetActiveScene()->RootObjects().back(), &copy);
}

TEST_F(TemplateTest, ReferencesInsideTheTemplatePointAtTheCopysOwnObjects) {
    const auto rider = Load("templates/rider.json");
    ASSERT_TRUE(rider);
    SceneObject& first = engine::Instantiate(*rider);
    SceneObject& second = engine::Instantiate(*rider);
    // Two copies are made from one template, so a reference that led into the other copy would
    // show up as a wrong pointer in one of the two rounds.
    for (SceneObject* copy : {&first, &second}) {
        Probe* probe = copy->GetComponent<Probe>();
        SceneObject& body = Child(*copy, "Body");
        SceneObject& wheel = Child(*copy, "Body/Wheel");
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->target.Get(), &body);
        EXPECT_EQ(probe->anchor.Get(), &wheel.GetTransform());
        EXPECT_EQ(probe->partner.Get(), body.GetComponent<Probe>());
        ASSERT_EQ(probe->crowd.size(), 3u);
        EXPECT_EQ(probe->crowd[0].Get(), &body);
        EXPECT_EQ(probe->crowd[1].Get(), &wheel);
        EXPECT_EQ(probe->crowd[2].Get(), copy);
        ASSERT_EQ(probe->links.size(), 1u);
        EXPECT_EQ(probe->links[0].object.Get(), &wheel);
        EXPECT_EQ(probe->links[0].weight, 2.0f);
        // Root and body refer to each other, so whichever is built first names something that does
        // not exist yet; the references can only be filled in once both are there.
        EXPECT_EQ(body.GetComponent<Probe>()->target.Get(), copy);
        // Assets are shared, not copied.
        EXPECT_EQ(probe->settings.Get(), assets.Load<AllFields>("settings/all.json", report).Get());
    }
}

TEST_F(TemplateTest, ComponentsWakeOnlyOnceTheWholeTreeIsWired) {
    const auto rider = Load("templates/rider.json");
    ASSERT_TRUE(rider);
    engine::Instantiate(*rider);
    // The root's probe wakes first and already sees the body and the body's probe (copied,
    // label included) although they come later in the tree.
    const std::vector<std::string> expected{"awake rider target=Body partner=body", "enable rider",
                                            "awake body target=Rider", "enable body"};
    EXPECT_EQ(Probe::Journal(), expected);
}

TEST_F(TemplateTest, AnInactiveRootStaysAsleep) {
    DataReport faults;
    const engine::LoadedFile file = assets.LoadText(
        "templates/sleeping.json",
        R"({"type": "Template", "root": {"name": "S", "active": false, "components": [{"type": "Probe"}]}})",
        faults);
    ASSERT_TRUE(file) << faults.ToString();
    SceneObject& copy = engine::Instantiate(*file.objects);
    EXPECT_FALSE(copy.ActiveItself());
    EXPECT_TRUE(Probe::Journal().empty());
    copy.SetActive(true);
    // Two entries from one probe: an "awake" line and an "enable" line, both held back until the
    // root is made active.
    EXPECT_EQ(Probe::Journal().size(), 2u);
}

TEST_F(TemplateTest, NestedTemplatesAreCopiedWithTheirOwnReferences) {
    const auto level = Load("templates/level.json");
    ASSERT_TRUE(level);
    SceneObject& copy = engine::Instantiate(*level);
    SceneObject& player = Child(copy, "Player");
    EXPECT_EQ(player.Tag(), "Untagged");  // overridden
    EXPECT_EQ(player.Layer(), 8);         // from the nested template
    EXPECT_EQ(player.GetTransform().LocalPosition(), glm::vec3(1, 0, 0));
    Probe* levelProbe = copy.GetComponent<Probe>();
    ASSERT_NE(levelProbe, nullptr);
    // References cross the nesting in one direction: the level's probe points at objects inside
    // the nested copy, while the player's probe keeps to its own body.
    EXPECT_EQ(levelProbe->target.Get(), &Child(copy, "Player/Body"));
    EXPECT_EQ(levelProbe->partner.Get(), player.GetComponent<Probe>());
    EXPECT_EQ(player.GetComponent<Probe>()->target.Get(), &Child(copy, "Player/Body"));
}

TEST_F(TemplateTest, PlacementAndParent) {
    const auto rider = Load("templates/rider.json");
    ASSERT_TRUE(rider);
    SceneObject& holder = Make("Holder");
    // The holder stands away from the origin so that local and world positions differ and a mix-up
    // between them is caught.
    holder.GetTransform().SetPosition({10, 0, 0});
    SceneObject& local = engine::Instantiate(*rider, &holder.GetTransform());
    EXPECT_EQ(local.GetTransform().Parent(), &holder.GetTransform());
    // Given only a parent, the copy keeps the template's own placement, now relative to that
    // parent.
    EXPECT_EQ(local.GetTransform().LocalPosition(), glm::vec3(0, 0.5f, 0));
    const glm::quat turn = engine::EulerToQuat({0, 45, 0});
    // A position and rotation passed in are world values even when there is a parent: x has to be
    // 3 in the world, which is -7 relative to the holder at 10.
    SceneObject& placed =
        engine::Instantiate(*rider, glm::vec3(3, 4, 5), turn, &holder.GetTransform());
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(placed.GetTransform().Position(), glm::vec3(3, 4, 5), 1e-5f)));
    // A quaternion and its negative describe the same turn, so the sign of the dot product is
    // dropped; for equal unit quaternions the result is 1.
    EXPECT_GT(std::abs(glm::dot(placed.GetTransform().Rotation(), turn)), 0.9999f);
}

TEST_F(TemplateTest, AnEmptyTemplateReferenceCannotBeInstantiated) {
    // Instantiate returns a reference and has no null to give back, so an empty asset reference
    // has to end in an exception.
    EXPECT_THROW(engine::Instantiate(engine::AssetRef<engine::ObjectTemplate>()), engine::Argument);
}

TEST_F(TemplateTest, ABrokenTemplateBuildsNothing) {
    AssetDatabase broken(kBrokenAssets);
    // Counted before the loads, so the comparison below also shows that reading a template puts
    // nothing into the world.
    const size_t before = world.ObjectCount();
    EXPECT_FALSE(broken.LoadTemplate("bad-reference.json", report));
    EXPECT_FALSE(broken.LoadTemplate("missing-component.json", report));
    EXPECT_EQ(world.ObjectCount(), before);
}

// Throws from Awake only while armed is set. The flag is static because the test has to set it
// before the component exists.
class Grenade : public engine::Component {
public:
    static inline bool armed = false;
    void Awake() override {
        if (armed) {
            throw std::runtime_error("boom");
        }
    }
    static void Describe(engine::TypeBuilder<Grenade>&) {}
};

TEST_F(TemplateTest, AComponentThatThrowsWhileWakingLeavesNoHalfBuiltCopy) {
    engine::RegisterComponent<Grenade>("Grenade");
    DataReport faults;
    // The probe sits in A, ahead of the grenade in B, so the exception comes from the later
    // sibling and the whole tree has to be taken back, not just the object that threw.
    const engine::LoadedFile file = assets.LoadText(
        "templates/grenade.json",
        R"({"type": "Template", "root": {"name": "G", "children": [{"name": "A", "components": [{"type": "Probe"}]},
            {"name": "B", "components": [{"type": "Grenade"}]}]}})",
        faults);
    ASSERT_TRUE(file) << faults.ToString();
    const size_t before = world.ObjectCount();
    Grenade::armed = true;
    EXPECT_THROW(engine::Instantiate(*file.objects), std::runtime_error);
    // Disarmed straight away, since the static flag would otherwise stay set for any later use of
    // the type.
    Grenade::armed = false;
    EXPECT_EQ(world.ObjectCount(), before);
    // Runs frames after the failure, so that work still queued for the removed objects would come
    // to light.
    Frames(2);
}

// A live tree in code: the copy's references inside the tree move to the copy, those outside stay.
TEST_F(TemplateTest, CopyingALiveTreeRemapsInsideReferencesAndKeepsOutsideOnes) {
    SceneObject& outside = Make("Outside");
    SceneObject& root = Make("Root");
    SceneObject& child = Make("Child", &root.GetTransform());
    Probe& probe = root.AddComponent<Probe>();
    Probe& childProbe = child.AddComponent<Probe>();
    probe.label = "root";
    childProbe.label = "child";
    probe.target = &child;
    probe.anchor = &outside.GetTransform();
    probe.partner = &childProbe;
    // One entry inside the tree, one outside and one empty, so the list has to be handled element
    // by element and keep its length.
    probe.crowd = {&root, &outside, nullptr};
    probe.links = {{&child, 1.5f}};
    probe.settings = assets.Load<AllFields>("settings/all.json", report);
    probe.runtimeCounter = 5;
    childProbe.partner = &probe;
    // Switched off before copying: the copied child has to stay asleep too, which is why the
    // journal at the end holds only the root's two lines.
    child.SetActive(false);

    // Drops whatever the originals wrote while they were set up, so the last comparison sees the
    // copy alone.
    Probe::Journal().clear();
    SceneObject& copy = engine::Instantiate(root);
    SceneObject& copiedChild = copy.GetTransform().GetChild(0).GetSceneObject();
    Probe* copied = copy.GetComponent<Probe>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(&copy, &root);
    EXPECT_EQ(copied->target.Get(), &copiedChild);
    EXPECT_EQ(copied->anchor.Get(), &outside.GetTransform());
    EXPECT_EQ(copied->partner.Get(), copiedChild.GetComponent<Probe>());
    EXPECT_EQ(copied->crowd[0].Get(), &copy);
    EXPECT_EQ(copied->crowd[1].Get(), &outside);
    EXPECT_FALSE(copied->crowd[2]);
    EXPECT_EQ(copied->links[0].object.Get(), &copiedChild);
    EXPECT_EQ(copied->settings.Get(), probe.settings.Get());
    // The original holds 5, so the 0 here shows that this member is not carried over to a copy.
    EXPECT_EQ(copied->runtimeCounter, 0);
    EXPECT_EQ(copiedChild.GetComponent<Probe>()->partner.Get(), copied);
    EXPECT_FALSE(copiedChild.ActiveItself());
    // The original is untouched.
    EXPECT_EQ(probe.target.Get(), &child);
    // The "awake" line already names the target and the partner, so the copy's references are set
    // before its components wake.
    EXPECT_EQ(Probe::Journal(),
              (std::vector<std::string>{"awake root target=Child partner=child", "enable root"}));
}

TEST_F(TemplateTest, CopyingAComponentGivesTheCopysComponent) {
    SceneObject& root = Make("Popup");
    Make("Text", &root.GetTransform()).AddComponent<Spinner>().rate = 7.0f;
    const Spinner& original = *root.FindInChildren<Spinner>();
    SceneObject& container = Make("Container");
    // Passing a component copies the object it sits on and returns the matching component of the
    // copy. The new object keeps the name "Text" but hangs under the container, not under "Popup".
    Spinner& copy = engine::Instantiate(original, &container.GetTransform());
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.rate, 7.0f);
    EXPECT_EQ(copy.GetSceneObject().Name(), "Text");
    EXPECT_EQ(copy.GetTransform().Parent(), &container.GetTransform());
}

// Has no registration, so there is no description from which a copy of it could be made.
class Unlisted : public engine::Component {};

TEST_F(TemplateTest, ATreeWithAnUnregisteredComponentIsNotCopied) {
    SceneObject& root = Make("Root");
    root.AddComponent<Spinner>();
    // The unregistered component sits on the child, below a root that could be copied by itself,
    // so an unchanged object count shows that no partial copy was left.
    Make("Child", &root.GetTransform()).AddComponent<Unlisted>();
    const size_t before = world.ObjectCount();
    EXPECT_THROW(engine::Instantiate(root), engine::Argument);
    EXPECT_EQ(world.ObjectCount(), before);
}

TEST_F(TemplateTest, DestroyingACopyInTheFrameItWasMadeIsSafe) {
    const auto rider = Load("templates/rider.json");
    ASSERT_TRUE(rider);
    SceneObject& copy = engine::Instantiate(*rider);
    // Destroy and DestroyAtOnce are each used on a copy that has not lived through a frame; the
    // frames run after each would bring up anything still scheduled for it.
    world.Destroy(copy);
    Frames(2);
    SceneObject& again = engine::Instantiate(*rider);
    world.DestroyAtOnce(again);
    Frames(2);
    EXPECT_EQ(world.Find("Rider"), nullptr);
}

TEST_F(TemplateTest, SavingALiveTreeAndLoadingItAgainGivesTheSameTree) {
    const auto rider = Load("templates/rider.json");
    ASSERT_TRUE(rider);
    SceneObject& copy = engine::Instantiate(*rider);
    const engine::Json saved = engine::SaveTemplate(copy, report);
    ASSERT_TRUE(report.Ok()) << report.ToString();
    const engine::LoadedFile reloaded =
        assets.LoadText("templates/saved.json", saved.dump(2), report);
    ASSERT_TRUE(reloaded) << report.ToString() << saved.dump(2);
    SceneObject& again = engine::Instantiate(*reloaded.objects);
    // Comparing the two saved documents covers the whole tree in one check. The pointer checks
    // after it are still needed, because equal JSON does not show that the references lead to
    // objects of the new copy.
    EXPECT_EQ(engine::SaveTemplate(again, report), saved);
    Probe* probe = again.GetComponent<Probe>();
    EXPECT_EQ(probe->anchor.Get(), &Child(again, "Body/Wheel").GetTransform());
    EXPECT_EQ(probe->partner.Get(), Child(again, "Body").GetComponent<Probe>());
    EXPECT_EQ(probe->settings.Path(), "settings/all.json");
    EXPECT_EQ(again.Tag(), "Player");
    EXPECT_FALSE(Child(again, "Body").GetComponent<Spinner>()->Enabled());
}

TEST_F(TemplateTest, SavingReportsReferencesThatAPathCannotName) {
    SceneObject& outside = Make("Outside");
    SceneObject& root = Make("Root");
    Make("Twin", &root.GetTransform());
    // A path is made of names, so "Twin" can only lead to the first of the two siblings; a
    // reference to this second one cannot be written.
    SceneObject& twin = Make("Twin", &root.GetTransform());
    Probe& probe = root.AddComponent<Probe>();
    probe.target = &outside;
    probe.crowd = {&twin};
    const engine::Json saved = engine::SaveTemplate(root, report, "root.json");
    const engine::Json& fields = saved["root"]["components"][0]["fields"];
    // A reference that cannot be written becomes null and is reported with its place, while the
    // rest of the tree is still saved.
    EXPECT_TRUE(fields["target"].is_null());
    EXPECT_TRUE(fields["crowd"][0].is_null());
    EXPECT_TRUE(report.Contains(
        "root.json: /root/components/0/fields/target: 'Outside' is outside the saved tree"))
        << report.ToString();
    EXPECT_TRUE(report.Contains(
        "/root/components/0/fields/crowd/0: 'Twin' shares its name with an earlier sibling"))
        << report.ToString();
}

TEST_F(TemplateTest, ScenesFromFilesAreRegisteredAndBuilt) {
    ASSERT_TRUE(engine::RegisterScenes(world, assets, report)) << report.ToString();
    EXPECT_TRUE(world.HasScene(0));
    ASSERT_TRUE(world.HasScene(1));
    engine::Scene& scene = world.LoadScene(1);
    EXPECT_EQ(scene.Name(), "Game");
    ASSERT_EQ(scene.RootObjects().size(), 2u);
    SceneObject& managers = *scene.RootObjects()[0];
    SceneObject& track = *scene.RootObjects()[1];
    EXPECT_EQ(managers.Name(), "Managers");
    EXPECT_EQ(track.Name(), "Track");
    // The first root refers to an object under the second, so references in a scene are resolved
    // across all its roots, not within each one alone.
    EXPECT_EQ(managers.GetComponent<Probe>()->target.Get(), &Child(track, "Player"));
    world.LoadScene(0);
    EXPECT_NE(world.Find("Preloader"), nullptr);
    // Loading scene 0 takes the objects of the scene before it out of the world.
    EXPECT_EQ(world.Find("Managers"), nullptr);
}

TEST_F(TemplateTest, ScenesSharingABuildIndexAreRefused) {
    // Both ways of registering must find the clash. When reading is put off it still has to be
    // found at registration, from the build index alone.
    for (const bool whenBuilt : {false, true}) {
        AssetDatabase broken(kBrokenAssets);
        DataReport faults;
        std::vector<engine::DeferredScene> deferred;
        EXPECT_FALSE(whenBuilt
                         ? engine::RegisterScenesWhenBuilt(world, broken, faults, deferred, "")
                         : engine::RegisterScenes(world, broken, faults, ""));
        EXPECT_TRUE(faults.Contains(
            "scene-b.json: /buildIndex: build index 3 is already used by scene-a.json"))
            << faults.ToString();
    }
}

// Registered from their names and build indices, scenes read the rest of their files (and the
// files those refer to) only when built, and build just as when read at once.
TEST_F(TemplateTest, ScenesRegisteredWhenBuiltReadTheirFilesThen) {
    // Filled by the registration and handed to LoadDeferredScenes at the end, so it has to live
    // until then, along with the database.
    std::vector<engine::DeferredScene> deferred;
    ASSERT_TRUE(engine::RegisterScenesWhenBuilt(world, assets, report, deferred))
        << report.ToString();
    // Taking names and build indices from the scene files does not count as loading an asset.
    EXPECT_EQ(assets.LoadedCount(), 0u) << "read before any scene was built";
    ASSERT_EQ(deferred.size(), 2u);
    EXPECT_EQ(world.SceneBuildIndex("Game"), 1);
    EXPECT_EQ(world.SceneBuildIndex("Start"), 0);
    engine::Scene& scene = world.LoadScene(1);
    EXPECT_EQ(scene.Name(), "Game");
    ASSERT_EQ(scene.RootObjects().size(), 2u);
    SceneObject& managers = *scene.RootObjects()[0];
    SceneObject& track = *scene.RootObjects()[1];
    EXPECT_EQ(managers.GetComponent<Probe>()->target.Get(), &Child(track, "Player"));
    EXPECT_GT(assets.LoadedCount(), 0u);
    // By now scene 1 has been built and scene 0 has not, so the list holds both a scene whose file
    // was read and one still waiting.
    EXPECT_TRUE(engine::LoadDeferredScenes(assets, deferred, report)) << report.ToString();
}

// A scene whose name and build index read well but whose contents do not: it is registered, and
// reading the deferred files names the file and the place, as reading it at once would.
TEST_F(TemplateTest, DeferredScenesReportTheirFaultsWhenRead) {
    const TempFolder folder;
    folder.Write("scenes/start.json",
                 R"({"type": "Scene", "name": "Start", "buildIndex": 0, "roots": []})");
    folder.Write("scenes/late.json",
                 R"({"type": "Scene", "name": "Late", "buildIndex": 1,)"
                 R"( "roots": [{"name": "A", "components": [{"type": "NoSuchComponent"}]}]})");
    // Not plainly a scene header: read whole at once, and refused there.
    folder.Write("scenes/headless.json", R"({"type": "Scene", "buildIndex": "two", "roots": []})");
    AssetDatabase scenes(folder.Path());
    std::vector<engine::DeferredScene> deferred;
    // False because of headless.json alone; the two scenes with a sound header are registered all
    // the same, as the HasScene checks show.
    EXPECT_FALSE(engine::RegisterScenesWhenBuilt(world, scenes, report, deferred));
    EXPECT_TRUE(report.Contains("headless.json")) << report.ToString();
    EXPECT_FALSE(report.Contains("late.json")) << report.ToString();
    EXPECT_TRUE(world.HasScene(0));
    ASSERT_TRUE(world.HasScene(1));
    // A second report keeps the faults found in the deferred files apart from those of the
    // registration.
    DataReport later;
    EXPECT_FALSE(engine::LoadDeferredScenes(scenes, deferred, later));
    EXPECT_TRUE(later.Contains("late.json: /roots/0/components/0")) << later.ToString();
    // Built anyway, it makes nothing of the broken file.
    EXPECT_TRUE(world.LoadScene(1).RootObjects().empty());
}

TEST_F(TemplateTest, ScenePathsStartWithARootName) {
    DataReport faults;
    // A template has one root for "." to stand for, while a scene has a list of them, so a path in
    // a scene has to begin with the name of a root, such as "A" here.
    EXPECT_FALSE(assets.LoadText(
        "scenes/dot.json",
        R"({"type": "Scene", "buildIndex": 5, "roots": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": "."}}]}]})",
        faults));
    EXPECT_TRUE(faults.Contains("/roots/0/components/0/fields/target: '.' names a template's root"))
        << faults.ToString();
}

}  // namespace
