/*
 * Checks the objects that stand along a track, each in a small world of its own: obstacles that
 * are hit, the finish position, the random choice of obstacles, steady rotation and labels turned
 * with the camera. A test builds the objects, often inactive so that fields are set before the
 * first enable, then calls a method or steps frames and reads the transforms and active flags. The
 * two tests of obstacles with effects share one builder, which returns pointers into the world.
 * Physics is queried directly where an object must be gone for later riders.
 */
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/spline/SplinePath.h"
#include "game/race/BreakableObstacle.h"
#include "game/race/FinishComponent.h"
#include "game/race/LookToTarget.h"
#include "game/race/ObstacleBehaviour.h"
#include "game/race/ObstacleSelector.h"
#include "game/race/SimpleRotation.h"
#include "game/race/SpeedUpZoneBehaviour.h"
#include "support/TestWorld.h"

#include <glm/gtc/epsilon.hpp>

using namespace engine;

namespace {

class TrackObjectsTest : public TestWorld {};

// An obstacle with a collider, its hit effect as a child, and the level root to leave it in.
struct ObstacleFixture {
    // These point into the world that made the objects and are valid only as long as it lives.
    SceneObject* level;
    SceneObject* object;
    ParticleSystem* effect;
};

// `T` needs a `hitEffect` and a `targetParent`, which both obstacle types under test have.
template <class T>
ObstacleFixture MakeObstacle(engine::World& world) {
    SceneObject& level = world.CreateObject("Level");
    SceneObject& object = world.CreateObject("Obstacle", &level.GetTransform());
    object.GetTransform().SetPosition({1, 0, 30});
    object.AddComponent<BoxCollider>();
    T& obstacle = object.AddComponent<T>();
    SceneObject& effectObject = world.CreateObject("Hit", &object.GetTransform());
    // The effect starts switched off, so a test that finds it active knows that the hit switched
    // it on.
    effectObject.SetActive(false);
    ParticleSystem& effect = effectObject.AddComponent<ParticleSystem>();
    obstacle.hitEffect = &effect;
    // The level is the obstacle's parent, so whatever is moved there no longer depends on the
    // obstacle being active.
    obstacle.targetParent = &level.GetTransform();
    return {&level, &object, &effect};
}

// The effect is a child of the obstacle and would vanish with it. It has to be moved to the level,
// keep its world position of (1, 0, 30) and be switched on before it can be seen playing.
TEST_F(TrackObjectsTest, AHitObstacleIsSwitchedOffAndItsEffectStaysBehindPlaying) {
    ObstacleFixture f = MakeObstacle<ObstacleBehaviour>(world);
    auto& obstacle = *f.object->GetComponent<ObstacleBehaviour>();
    EXPECT_FLOAT_EQ(obstacle.DowngradeSpeedEffectDuration(), 0.5f);
    EXPECT_FLOAT_EQ(obstacle.ReboundDistancePerStep(), 0.1f);
    Frames(1);
    obstacle.Hit();
    EXPECT_FALSE(f.object->ActiveItself());
    EXPECT_EQ(f.effect->GetTransform().Parent(), &f.level->GetTransform());
    EXPECT_TRUE(f.effect->GetSceneObject().ActiveWithParents());
    EXPECT_TRUE(f.effect->IsPlaying());
    EXPECT_TRUE(glm::all(
        glm::epsilonEqual(f.effect->GetTransform().Position(), glm::vec3(1, 0, 30), 1e-5f)));
    // No later rider can touch it.
    Frames(2);
    // The ray runs along +z at x = 1, straight through the place where the obstacle stood at z =
    // 30, so a collider left behind would be hit.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(TrackObjectsTest, AnObstacleWithoutEffectStillGoes) {
    SceneObject& object = Make("Obstacle");
    // Neither `hitEffect` nor `targetParent` is set, so Hit has to work with both empty.
    object.AddComponent<ObstacleBehaviour>().Hit();
    EXPECT_FALSE(object.ActiveItself());
}

TEST_F(TrackObjectsTest, ABreakableObstacleLeavesItsBrokenVersion) {
    ObstacleFixture f = MakeObstacle<BreakableObstacle>(world);
    auto& obstacle = *f.object->GetComponent<BreakableObstacle>();
    // The broken version hangs below the obstacle. It can only be active with its parents, as
    // checked after the hit, if it has left the obstacle that was switched off.
    SceneObject& crashed = Make("Crashed", &f.object->GetTransform());
    crashed.SetActive(false);
    SceneObject& group = Make("Group");
    obstacle.crashedGo = &crashed;
    obstacle.disablingParent = &group;
    EXPECT_FLOAT_EQ(obstacle.disableDuration, 10.0f);

    obstacle.Hit();
    EXPECT_FALSE(f.object->ActiveItself());
    EXPECT_TRUE(crashed.ActiveWithParents());
    EXPECT_EQ(crashed.GetTransform().Parent(), &f.level->GetTransform());
    EXPECT_FALSE(group.ActiveItself());
    EXPECT_TRUE(f.effect->IsPlaying());
    // These 720 frames are 12 seconds at 60 frames a second, past the `disableDuration` of 10, so
    // anything that runs out after that time would show up here.
    Frames(60 * 12);
    EXPECT_TRUE(crashed.ActiveWithParents()) << "the broken version stays";
    EXPECT_EQ(crashed.GetTransform().LocalScale(), glm::vec3(1.0f));
}

// The default offset of 20 gives 500 - 20 = 480; with offset 0 the finish lies at the follower
// itself, at 500.
TEST_F(TrackObjectsTest, TheFinishLiesTheOffsetBeforeItsFollower) {
    SceneObject& path = Make("Path");
    auto& spline = path.AddComponent<SplinePath>();
    spline.SetPoints({{0, 0, 0}, {0, 0, 1000}});
    SceneObject& marker = Make("FinishFollower");
    auto& follower = marker.AddComponent<SplineFollower>();
    follower.spline = &spline;
    follower.SetDistance(500.0f);
    auto& finish = Make("Finish").AddComponent<FinishComponent>();
    finish.SetFinishController(&follower);
    EXPECT_EQ(finish.FinishController(), &follower);
    EXPECT_FLOAT_EQ(finish.GetFinishAbsolutePosition(), 480.0f);
    finish.offset = 0.0f;
    EXPECT_FLOAT_EQ(finish.GetFinishAbsolutePosition(), 500.0f);
}

TEST_F(TrackObjectsTest, ObstacleSelectorShowsExactlyOneAlternative) {
    SceneObject& holder = Make("Selector");
    // The selector is added while its holder is off, so that its list is full when it is first
    // enabled.
    holder.SetActive(false);
    auto& selector = holder.AddComponent<ObstacleSelector>();
    for (const char* name : {"A", "B", "C"}) {
        SceneObject& alternative = Make(name, &holder.GetTransform());
        selector.obstacles.emplace_back(&alternative);
    }
    std::vector<int> picked(3, 0);
    // Each switch from off to on is a new draw. With even odds, one given alternative is missed in
    // 30 draws with a chance of (2/3)^30, about 5 in a million, so the check below hardly ever
    // fails by bad luck.
    for (int round = 0; round < 30; ++round) {
        holder.SetActive(true);
        int shown = 0;
        for (size_t i = 0; i < 3; ++i) {
            if (selector.obstacles[i]->ActiveItself()) {
                ++shown;
                ++picked[i];
            }
        }
        EXPECT_EQ(shown, 1);
        holder.SetActive(false);
    }
    for (int count : picked) {
        EXPECT_GT(count, 0) << "each alternative comes up over 30 draws";
    }
}

TEST_F(TrackObjectsTest, ObstacleSelectorWithoutRandomOrAlternativesChangesNothing) {
    SceneObject& holder = Make("Selector");
    holder.SetActive(false);
    auto& selector = holder.AddComponent<ObstacleSelector>();
    selector.isRandomActivate = false;
    SceneObject& a = Make("A", &holder.GetTransform());
    SceneObject& b = Make("B", &holder.GetTransform());
    // The two alternatives start in different states, so a selector that touched either, by
    // showing all or hiding all, would be caught.
    b.SetActive(false);
    selector.obstacles = {&a, &b};
    holder.SetActive(true);
    EXPECT_TRUE(a.ActiveItself());
    EXPECT_FALSE(b.ActiveItself());

    SceneObject& empty = Make("Empty");
    empty.SetActive(false);
    empty.AddComponent<ObstacleSelector>();
    empty.SetActive(true);  // nothing to choose from: no fault
}

TEST_F(TrackObjectsTest, SimpleRotationTurnsPerFrameWhateverTheFrameTime) {
    SceneObject& spinner = Make("Spinner");
    auto& rotation = spinner.AddComponent<SimpleRotation>();
    rotation.rotationOverTime = {0, 90, 0};
    EXPECT_TRUE(rotation.canRotate);
    // Both steps turn by the full 90 degrees, though one lasts 0.1 and the other 0.001 seconds:
    // forward goes from +z to +x and then to -z. Scaling by time would leave it almost where it
    // was.
    world.Step(0.1);
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(spinner.GetTransform().Forward(), glm::vec3(1, 0, 0), 1e-5f)));
    world.Step(0.001);
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(spinner.GetTransform().Forward(), glm::vec3(0, 0, -1), 1e-5f)));
    rotation.EnableRotation(false);
    Frames(3);
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(spinner.GetTransform().Forward(), glm::vec3(0, 0, -1), 1e-5f)));
    // New angles take effect on the next frame.
    rotation.EnableRotation(true);
    // From -z, half a turn leads back to +z.
    rotation.rotationOverTime = {0, -180, 0};
    Frames(1);
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(spinner.GetTransform().Forward(), glm::vec3(0, 0, 1), 1e-5f)));
}

TEST_F(TrackObjectsTest, SimpleRotationInWorldSpaceAndOffOnEnable) {
    SceneObject& tilted = Make("Tilted");
    // A roll of 90 degrees about z leaves forward at +z but lays the object's own y axis on its
    // side, so turning about world y and about its own y give different results.
    tilted.GetTransform().SetEulerAngles({0, 0, 90});
    tilted.SetActive(false);
    auto& rotation = tilted.AddComponent<SimpleRotation>();
    rotation.rotationOverTime = {0, 90, 0};
    rotation.rotationSpace = Space::World;
    // Set while the object is still off, because the flag matters at the moment of enabling;
    // `canRotate` is then false until EnableRotation is called.
    rotation.rotateOnEnable = false;
    tilted.SetActive(true);
    Frames(1);
    EXPECT_FALSE(rotation.canRotate);
    rotation.EnableRotation(true);
    Frames(1);
    // About world y, the forward axis turns from +z to +x; about its own (tilted) y it would
    // have left the horizontal plane.
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(tilted.GetTransform().Forward(), glm::vec3(1, 0, 0), 1e-5f)));
}

TEST_F(TrackObjectsTest, LookToTargetFacesTheWayTheCameraLooks) {
    SceneObject& cameraObject = Make("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    cameraObject.GetTransform().SetPosition({0, 5, -10});
    cameraObject.GetTransform().LookAt(glm::vec3(0, 0, 0));
    SceneObject& label = Make("Label");
    // The label stands to the side of the camera's line of sight. Turning it towards the camera
    // would therefore give another direction than copying the camera's forward, which is what is
    // checked.
    label.GetTransform().SetPosition({3, 1, 20});
    auto& canvas = label.AddComponent<ui::Canvas>();
    canvas.renderMode = ui::RenderMode::WorldSpace;
    auto& look = label.AddComponent<LookToTarget>();
    look.canvas = &canvas;
    // The component was enabled when it was added, before `canvas` was set. Switching it off and
    // on runs its enabling again, now with a canvas to give the camera to.
    look.SetEnabled(false);
    look.SetEnabled(true);
    EXPECT_EQ(canvas.camera.Get(), &camera);
    Frames(1);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(label.GetTransform().Forward(),
                                           cameraObject.GetTransform().Forward(), 1e-5f)));
}

}  // namespace
