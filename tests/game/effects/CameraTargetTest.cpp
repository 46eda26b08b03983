/*
 * Checks how a follower copies its target's position and rotation, and how requests for a camera
 * shake become running impulses. The follower tests call UpdatePosition directly to check axis
 * locks, and run whole frames to check in which phase the follower moves. The impulse tests call
 * the controller directly or go through the global CameraShakeEvent, then read the source's
 * current signal and the camera system's count of running impulses. That count is exact where no
 * frame runs between the calls, since no time passes in which an impulse could end.
 */
#include "engine/camera/Cameras.h"
#include "engine/render/Camera.h"
#include "game/effects/CameraImpulseController.h"
#include "game/effects/CameraManager.h"
#include "game/effects/CameraTarget.h"
#include "support/TestWorld.h"

#include <glm/gtc/epsilon.hpp>

using namespace Devavuzavez::Core;

namespace {

// Compares each component within 0.0001, because a direction that went through Euler angles seldom
// comes back as exact floats.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// Starts the follower at (1, 2, 3), three different values, so that a locked axis can be told from
// a followed one and from its neighbours.
class CameraTargetTest : public TestWorld {
protected:
    CameraTargetTest() {
        follower = &Make("CameraTarget").AddComponent<CameraTarget>();
        follower->GetTransform().SetPosition({1, 2, 3});
        rider = &Make("Rider");
        follower->Target = &rider->GetTransform();
    }
    glm::vec3 At() const { return follower->GetTransform().Position(); }

    CameraTarget* follower;
    engine::SceneObject* rider;
};

TEST_F(CameraTargetTest, LockedAxesKeepTheirOwnValue) {
    struct Case {
        bool x, y, z;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {false, false, false, {10, 20, 30}}, {true, false, false, {1, 20, 30}},
        {false, true, false, {10, 2, 30}},   {false, false, true, {10, 20, 3}},
        {true, true, true, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // Each case must start from (1, 2, 3) again. After the first case the follower stands at
        // (10, 20, 30), and a locked x would then keep 10 where the second case expects 1.
        follower->GetTransform().SetPosition({1, 2, 3});
        rider->GetTransform().SetPosition({10, 20, 30});
        follower->SetLockAxis(c.x, c.y, c.z);
        follower->UpdatePosition();
        EXPECT_TRUE(Near(At(), c.expected)) << c.x << c.y << c.z;
    }
}

TEST_F(CameraTargetTest, AllLockedStillFollowsTheRotationWhenAsked) {
    follower->SetLockAxis(true, true, true);
    follower->FollowRotation = true;
    rider->GetTransform().SetPosition({10, 20, 30});
    // A yaw of 90 degrees must turn the follower's forward direction to +x while the three locks
    // hold its position at (1, 2, 3), so the locks do not cover rotation.
    rider->GetTransform().SetEulerAngles({0, 90, 0});
    follower->UpdatePosition();
    EXPECT_TRUE(Near(At(), {1, 2, 3}));
    EXPECT_TRUE(Near(follower->GetTransform().Forward(), {1, 0, 0}));
}

TEST_F(CameraTargetTest, ATargetClearedAtRunTimeLeavesItWhereItIs) {
    Frames(1);
    // UpdatePosition is not called in this test; the follower has to reach (5, 5, 5) through the
    // frame loop alone.
    rider->GetTransform().SetPosition({5, 5, 5});
    Frames(1);
    EXPECT_TRUE(Near(At(), {5, 5, 5}));
    follower->Target = nullptr;
    Frames(2);
    EXPECT_TRUE(Near(At(), {5, 5, 5}));
    world.Destroy(*rider);
    Frames(2);
    EXPECT_TRUE(Near(At(), {5, 5, 5})) << "a destroyed target reads as none";
}

// Records where the target was when each phase ran, to tell which phase moved it.
class PhaseProbe : public engine::Component {
public:
    engine::Transform* watched = nullptr;
    engine::Transform* mover = nullptr;
    glm::vec3 seenInUpdate{0.0f};
    // The rider advances by 1 in z with each fixed step, so a frame without a fixed step leaves it
    // where it was.
    void FixedStep() override { mover->Translate({0, 0, 1}); }
    void Update() override { seenInUpdate = watched->Position(); }
};

TEST_F(CameraTargetTest, EachUpdateMethodMovesItInItsOwnPhase) {
    // The probe, enabled after the target, runs its Update after the target's.
    auto& probe = Make("Probe").AddComponent<PhaseProbe>();
    probe.watched = &follower->GetTransform();
    probe.mover = &rider->GetTransform();
    Frames(1);

    follower->SetCameraUpdateMethod(CameraUpdateMethod::EveryFrameLate);
    Frames(3);
    const float lateZ = rider->GetTransform().Position().z;
    EXPECT_FLOAT_EQ(At().z, lateZ);
    // The rider moves in the fixed step and the follower catches up after the probe's Update, so
    // the probe sees the older position. The small margin also admits equality, which occurs when
    // the last frame had no fixed step and the rider stood still.
    EXPECT_LT(probe.seenInUpdate.z, lateZ + 1e-6f);

    follower->SetCameraUpdateMethod(CameraUpdateMethod::EveryFrame);
    Frames(3);
    // Equality holds only if the follower had already caught up with the rider when the probe
    // looked, that is, earlier in the same frame.
    EXPECT_FLOAT_EQ(probe.seenInUpdate.z, rider->GetTransform().Position().z)
        << "moved before the probe's Update in the same frame";

    follower->SetCameraUpdateMethod(CameraUpdateMethod::EveryPhysicsStep);
    // The rider's z never falls below 0, so -100 is a mark that any follow would wipe out. It must
    // survive the frame without a fixed step and be gone after the one with it.
    follower->GetTransform().SetPosition({0, 0, -100});
    world.Step(0.0);  // a frame without a fixed step
    EXPECT_FLOAT_EQ(At().z, -100.0f);
    world.Step(0.02);
    // The bound is loose on purpose of order: once the rider has left 0, it holds whether the
    // follower copies z before or after the probe moves the rider in that step.
    EXPECT_GT(At().z, 0.0f);
}

TEST_F(CameraTargetTest, CameraManagerNamesTheActiveCamera) {
    engine::SceneObject& main = Make("Main Camera");
    auto& camera = main.AddComponent<engine::Camera>();
    auto& manager = Make("CameraManager").AddComponent<CameraManager>();
    manager.ActiveCamera = &camera;
    EXPECT_EQ(CameraManager::Instance(), &manager);
    EXPECT_EQ(CameraManager::Instance()->ActiveCamera.Get(), &camera);
}

// Puts a source and a controller on one object and gives the controller three separate signals.
// Since Signal allocates a new object on every call, comparing pointers is enough to tell which
// strength was used.
class ImpulseControllerTest : public TestWorld {
protected:
    ImpulseControllerTest() {
        engine::SceneObject& object = Make("CameraImpulses");
        source = &object.AddComponent<engine::ImpulseSource>();
        controller = &object.AddComponent<CameraImpulseController>();
        controller->impulseSource = source;
        controller->lightSignal = Signal(0.05f);
        controller->mediumSignal = Signal(0.15f);
        controller->heavySignal = Signal(0.4f);
    }
    static std::shared_ptr<engine::ImpulseSignal> Signal(float amplitude) {
        return std::make_shared<engine::ImpulseSignal>(engine::ImpulseSignal{amplitude, 10, 0.3f});
    }
    engine::CameraSystem& Impulses() { return world.GetSystem<engine::CameraSystem>(); }

    engine::ImpulseSource* source;
    CameraImpulseController* controller;
};

TEST_F(ImpulseControllerTest, EachStrengthEmitsWithItsOwnSignal) {
    EXPECT_EQ(controller->ImpulseSource(), source);
    const std::pair<CameraImpulseType, const engine::ImpulseSignal*> cases[] = {
        {CameraImpulseType::Light, controller->lightSignal.get()},
        {CameraImpulseType::Medium, controller->mediumSignal.get()},
        {CameraImpulseType::Heavy, controller->heavySignal.get()},
    };
    size_t emitted = 0;
    for (const auto& [type, signal] : cases) {
        controller->GenerateImpulse(type);
        EXPECT_EQ(source->impulseDefinition.rawSignal.get(), signal);
        // Nothing steps the world inside the loop, so earlier impulses are still running and the
        // count must rise by exactly one per call: 1, 2, 3.
        EXPECT_EQ(Impulses().RunningImpulseCount(), ++emitted);
    }
    // The value 7 matches none of the three strengths listed above. The loop ended on Heavy, so
    // the source still holds that signal and the fourth impulse goes out with it.
    controller->GenerateImpulse(static_cast<CameraImpulseType>(7));
    EXPECT_EQ(source->impulseDefinition.rawSignal.get(), controller->heavySignal.get())
        << "an unknown strength keeps the signal it had";
    EXPECT_EQ(Impulses().RunningImpulseCount(), emitted + 1);
}

TEST_F(ImpulseControllerTest, ShakeRequestsReachItOnlyWhileEnabled) {
    CameraShakeEvent().Invoke(CameraImpulseType::Heavy);
    CameraShakeEvent().Invoke(CameraImpulseType::Light);
    EXPECT_EQ(Impulses().RunningImpulseCount(), 2u) << "two shakes in one frame, two impulses";
    // The source has one definition that each request overwrites, so after Heavy and then Light
    // the signal left in it is the light one.
    EXPECT_EQ(source->impulseDefinition.rawSignal.get(), controller->lightSignal.get())
        << "in call order";
    controller->SetEnabled(false);
    CameraShakeEvent().Invoke(CameraImpulseType::Medium);
    EXPECT_EQ(Impulses().RunningImpulseCount(), 2u);
    // The event is reached through a free function and is not part of the world, so a count of 0
    // shows that the controller removed its listener and that no earlier test left one behind.
    EXPECT_EQ(CameraShakeEvent().ListenerCount(), 0u);
}

TEST_F(ImpulseControllerTest, AShakeMovesTheListeningCamera) {
    engine::SceneObject& main = Make("Main Camera");
    main.AddComponent<engine::Camera>();
    auto& listener = main.AddComponent<engine::ImpulseListener>();
    Frames(1);
    CameraShakeEvent().Invoke(CameraImpulseType::Heavy);
    Frames(2);
    EXPECT_GT(glm::length(listener.Offset()), 0.01f);
    Frames(30);
    // The comparison is exact: once the impulse is over, the listener must return to no offset at
    // all and not merely to a small one.
    EXPECT_EQ(listener.Offset(), glm::vec3(0.0f));
}

TEST_F(ImpulseControllerTest, WithoutASourceNothingHappens) {
    controller->impulseSource = nullptr;
    controller->GenerateImpulse(CameraImpulseType::Heavy);
    EXPECT_EQ(Impulses().RunningImpulseCount(), 0u);
}

}  // namespace
