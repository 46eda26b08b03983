/*
 * Steps a small world frame by frame and checks the pose the main camera ends up with. The brain
 * picks one virtual camera by priority, cuts or blends to it and writes the result to the camera's
 * transform; an impulse listener then adds shake on top. Tests change priorities, targets or
 * settings first and call Frames before reading the pose, because the brain acts during a frame.
 * Frame counts assume 60 frames per second.
 */
#include "engine/camera/Cameras.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

#include <glm/gtc/epsilon.hpp>

using namespace engine;

namespace {

class CameraTest : public TestWorld {
protected:
    // The brain sits on the same object as the camera, so the transform it moves is the one Shown
    // reads.
    CameraTest() {
        SceneObject& main = Make("Main Camera");
        main.SetTag("MainCamera");
        camera = &main.AddComponent<Camera>();
        brain = &main.AddComponent<CameraBrain>();
    }

    // The component is enabled as soon as it is added, so the order of calls to this helper is
    // also the order that settles equal priorities.
    VirtualCamera& Virtual(const char* name, glm::vec3 position, int priority) {
        SceneObject& object = Make(name);
        object.GetTransform().SetPosition(position);
        auto& virtualCamera = object.AddComponent<VirtualCamera>();
        virtualCamera.priority = priority;
        return virtualCamera;
    }
    // The final pose, with any blend and shake included. To get the brain's view alone, subtract
    // the listener's offset.
    glm::vec3 Shown() const { return camera->GetTransform().Position(); }

    Camera* camera;
    CameraBrain* brain;
};

// The tolerance applies to x, y and z separately, not to the distance between the points.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST_F(CameraTest, TheHighestPriorityShowsAndTiesGoToTheLatestEnabled) {
    // Cuts make each switch complete within one frame, so the exact position can be checked right
    // after it.
    brain->defaultBlend.style = BlendStyle::Cut;
    VirtualCamera& ride = Virtual("Ride", {0, 5, -10}, 10);
    VirtualCamera& side = Virtual("Side", {8, 2, 0}, 5);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &ride);
    ExpectNear(Shown(), {0, 5, -10});

    side.priority = 20;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &side);
    ExpectNear(Shown(), {8, 2, 0});

    ride.priority = 20;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &side) << "equal priority: the later enabled one";
    // Switching off and on again makes this the latest enabled camera and so turns the tie round,
    // though no priority has changed and no frame ran in between.
    ride.SetEnabled(false);
    ride.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &ride);

    // An inactive object takes its virtual camera out of the choice even though the component
    // itself is still enabled.
    ride.GetSceneObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &side);
}

TEST_F(CameraTest, ANewCameraBlendsInWithTheChosenCurve) {
    struct Case {
        BlendStyle style;
        float weightAtQuarter;
    };
    // Linear gives the elapsed share itself. EaseInOut follows 3t^2 - 2t^3, which at t = 0.25 is
    // 0.1875 - 0.03125 = 0.15625.
    const Case cases[] = {{BlendStyle::Linear, 0.25f}, {BlendStyle::EaseInOut, 0.15625f}};
    for (const Case& c : cases) {
        // A world for each case, so that no blend or active camera carries over from the one
        // before.
        World fresh;
        SceneObject& main = fresh.CreateObject("Main Camera");
        main.AddComponent<Camera>();
        auto& ownBrain = main.AddComponent<CameraBrain>();
        ownBrain.defaultBlend = {c.style, 0.4f};  // 24 frames
        SceneObject& a = fresh.CreateObject("A");
        a.AddComponent<VirtualCamera>().priority = 10;
        SceneObject& b = fresh.CreateObject("B");
        b.GetTransform().SetPosition({0, 0, 100});
        auto& late = b.AddComponent<VirtualCamera>();
        // B starts below A so that A is showing first. The first camera appears without a blend,
        // so if B won from the start there would be nothing to measure.
        late.priority = 1;
        fresh.StepFrames(2);
        late.priority = 30;
        // 6 of 24 frames is a quarter of the blend: z is 25 for Linear and 15.625 for EaseInOut.
        // The 18 frames further down complete it.
        fresh.StepFrames(6);
        EXPECT_TRUE(ownBrain.IsBlending());
        EXPECT_NEAR(main.GetTransform().Position().z, 100.0f * c.weightAtQuarter, 0.05f);
        fresh.StepFrames(18);
        EXPECT_FALSE(ownBrain.IsBlending());
        EXPECT_NEAR(main.GetTransform().Position().z, 100.0f, 1e-4f);
    }
}

TEST_F(CameraTest, SwitchingBackDuringABlendContinuesFromTheCurrentView) {
    brain->defaultBlend = {BlendStyle::Linear, 1.0f};
    VirtualCamera& a = Virtual("A", {0, 0, 0}, 10);
    VirtualCamera& b = Virtual("B", {0, 0, 60}, 1);
    Frames(1);
    b.priority = 20;
    Frames(30);
    const float halfway = Shown().z;
    EXPECT_NEAR(halfway, 30.0f, 0.5f);
    b.priority = 1;
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
    // The blend back starts from the view at z = 30, not from B's own position at 60. One frame of
    // a one-second blend covers 30 / 60 = 0.5, which is inside the tolerance of 1.
    EXPECT_NEAR(Shown().z, halfway, 1.0f) << "no jump back to the start";
    Frames(60);
    EXPECT_NEAR(Shown().z, 0.0f, 1e-4f);
}

TEST_F(CameraTest, TheFirstCameraAndCutsShowAtOnce) {
    VirtualCamera& a = Virtual("A", {1, 2, 3}, 10);
    // The default blend is still in force here, but a first camera has no earlier view to blend
    // from.
    Frames(1);
    ExpectNear(Shown(), {1, 2, 3});
    brain->defaultBlend.style = BlendStyle::Cut;
    Virtual("B", {4, 5, 6}, 11);
    Frames(1);
    ExpectNear(Shown(), {4, 5, 6});
    EXPECT_FALSE(brain->IsBlending());
    (void)a;
}

TEST_F(CameraTest, FollowKeepsTheOffsetWithDampingAndInTargetSpace) {
    SceneObject& target = Make("Target");
    VirtualCamera& ride = Virtual("Ride", {0, 0, 0}, 10);
    ride.follow = &target.GetTransform();
    ride.followOffset = {0, 4, -8};
    Frames(1);
    ExpectNear(Shown(), {0, 4, -8});

    target.GetTransform().SetPosition({0, 0, 10});
    Frames(1);
    ExpectNear(Shown(), {0, 4, 2});  // no damping: rigid

    ride.followDamping = {0, 0, 1.0f};
    target.GetTransform().SetPosition({0, 0, 20});
    Frames(60);
    const float covered = 1.0f - std::exp(-1.0f);
    // A damping of 1 acts as a time constant: after one second 1 - 1/e, about 63%, of the way is
    // covered. The camera starts at z = 2 and heads for 20 - 8 = 12, so it should be near 8.32.
    EXPECT_NEAR(Shown().z, 2.0f + 10.0f * covered, 0.02f);

    // Without damping the camera reaches its new place in one frame, so the change of space can be
    // checked exactly.
    ride.followDamping = glm::vec3(0.0f);
    ride.followSpace = FollowSpace::Target;
    target.GetTransform().SetEulerAngles({0, 90, 0});  // facing +x
    Frames(1);
    // In target space the offset turns with the target: 8 behind a target facing +x is -8 along x,
    // while the height stays 4 and z is the target's own 20.
    ExpectNear(Shown(), {-8, 4, 20});
}

TEST_F(CameraTest, LookAtTurnsTowardsTheTargetAndTheLensReachesTheCamera) {
    SceneObject& target = Make("Target");
    target.GetTransform().SetPosition({10, 0, 0});
    VirtualCamera& view = Virtual("View", {0, 0, 0}, 10);
    view.lookAt = &target.GetTransform();
    view.lens.fieldOfView = 40.0f;
    Frames(1);
    ExpectNear(camera->GetTransform().Forward(), {1, 0, 0});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}

TEST_F(CameraTest, WithoutVirtualCamerasTheCameraKeepsItsPose) {
    camera->GetTransform().SetPosition({3, 3, 3});
    Frames(2);
    ExpectNear(Shown(), {3, 3, 3});
}

// ---- impulses ----------------------------------------------------------------------------

class ImpulseTest : public CameraTest {
protected:
    // The base constructor has already run, so the camera exists and the listener can join the
    // brain on its object. The signal is kept in the fixture as well as in the source, so a test
    // can clear the source's reference.
    ImpulseTest() {
        listener = &camera->GetSceneObject().AddComponent<ImpulseListener>();
        source = &Make("Shaker").AddComponent<ImpulseSource>();
        signal = std::make_shared<ImpulseSignal>(ImpulseSignal{0.5f, 10.0f, 0.5f});
        source->impulseDefinition.rawSignal = signal;
    }
    ImpulseListener* listener;
    ImpulseSource* source;
    std::shared_ptr<ImpulseSignal> signal;
};

TEST_F(ImpulseTest, AnImpulseShakesForItsDurationAndLeavesNoDrift) {
    camera->GetTransform().SetPosition({0, 2, 0});
    Frames(1);
    source->GenerateImpulse();
    float largest = 0.0f;
    // The shake lasts 0.5 s, or 30 frames, so these 29 are all within it. The two frames after the
    // loop take it past its end, when the offset must be gone and the impulse dropped from the
    // system.
    for (int frame = 0; frame < 29; ++frame) {
        Frames(1);
        largest = std::max(largest, glm::length(Shown() - glm::vec3(0, 2, 0)));
        EXPECT_LE(glm::length(listener->Offset()), 0.5f * 1.06f);  // with the cross wobble
    }
    // Without this lower bound the test would also pass if nothing shook at all.
    EXPECT_GT(largest, 0.1f);
    Frames(2);
    ExpectNear(Shown(), {0, 2, 0}, 1e-5f);
    EXPECT_EQ(world.GetSystem<CameraSystem>().RunningImpulseCount(), 0u);
}

TEST_F(ImpulseTest, ShakesRideOnTopOfTheBrainsView) {
    VirtualCamera& ride = Virtual("Ride", {0, 5, -10}, 10);
    SceneObject& target = Make("Target");
    ride.follow = &target.GetTransform();
    ride.followOffset = {0, 5, -10};
    Frames(1);
    source->GenerateImpulse();
    for (int frame = 0; frame < 10; ++frame) {
        // The target moves every frame, so the listener must take off its old offset without
        // undoing the new follow position. Shown minus the offset has to equal the virtual
        // camera's state each time, or shake would build up as drift.
        target.GetTransform().Translate({0, 0, 1});
        Frames(1);
        ExpectNear(Shown() - listener->Offset(), ride.State().position, 1e-4f);
    }
    Frames(40);
    ExpectNear(Shown(), ride.State().position, 1e-5f);
}

TEST_F(ImpulseTest, ImpulsesAddUpAndScaleWithVelocity) {
    auto& system = world.GetSystem<CameraSystem>();
    source->GenerateImpulse({0, -1, 0});
    // No frame runs in this test, so both impulses start at the same moment and are sampled at the
    // same point of the signal. Their offsets then add in plain proportion to velocity: 1 + 2 = 3
    // times the first.
    const glm::vec3 one = system.ImpulseAt(0.01);
    source->GenerateImpulse({0, -2, 0});
    EXPECT_EQ(system.RunningImpulseCount(), 2u);
    const glm::vec3 both = system.ImpulseAt(0.01);
    ExpectNear(both, one * 3.0f, 1e-5f);
}

TEST_F(ImpulseTest, NoSignalNoShake) {
    source->impulseDefinition.rawSignal = nullptr;
    source->GenerateImpulse();
    EXPECT_EQ(world.GetSystem<CameraSystem>().RunningImpulseCount(), 0u);
}

TEST_F(ImpulseTest, DisablingTheListenerPutsTheCameraBack) {
    camera->GetTransform().SetPosition({1, 1, 1});
    source->GenerateImpulse();
    Frames(3);
    listener->SetEnabled(false);
    // No frame is stepped after the disabling, so the offset must come off at once, not at the
    // next update.
    ExpectNear(Shown(), {1, 1, 1}, 1e-6f);
}

}  // namespace
