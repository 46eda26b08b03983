/*
 * Times one world step for a row of riders, once with the bodies always animated and once under a
 * camera that lets unseen ones go unposed. Both benchmarks load the state machine, build the
 * riders into a world of their own, run some untimed frames and then, in each iteration, move the
 * riders with RideOn before stepping. A file-wide flag decides, while the bodies are built,
 * whether they get renderers. The riders hold plain pointers into the world, so they are good only
 * while it lives.
 */
#include "engine/anim/Anim.h"
#include "engine/core/Core.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "engine/math/Euler.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A rider's body as the game builds it: a moving root, a skeleton under a model with the
// rider's state machine, a look-at on spine, chest and head, and a full-body solver reaching
// for pedals on a spinning wheel and for two hand targets.
struct Rider {
    engine::Transform* root = nullptr;
    engine::Transform* wheel = nullptr;
    // Asked after a step whether the pose was culled.
    engine::Animator* animator = nullptr;
};

// Whether the bones' meshes draw (a culling animator needs renderers to see its body by).
bool g_drawnMeshes = false;

engine::Transform& Bone(engine::World& world, const char* name, engine::Transform& parent,
                        const glm::vec3& position) {
    engine::Transform& bone = world.CreateObject(name, &parent).GetTransform();
    bone.SetLocalPosition(position);
    // A mesh on every bone, as the game's bodies have.
    engine::SceneObject& mesh = world.CreateObject("Mesh", &bone);
    // The mesh child exists either way, so drawn and undrawn bodies have the same hierarchy. The
    // flag counts only at this moment: a later change leaves bones already built as they are.
    if (g_drawnMeshes) {
        mesh.AddComponent<engine::MeshRenderer>(
            engine::Mesh::Primitive(engine::PrimitiveType::Cube));
    }
    return bone;
}

Rider MakeRider(engine::World& world, const std::shared_ptr<engine::AnimatorController>& rides,
                float x,
                engine::AnimatorCullingMode culling = engine::AnimatorCullingMode::AlwaysAnimate) {
    Rider rider;
    rider.root = &world.CreateObject("Rider").GetTransform();
    rider.root->SetLocalPosition({x, 0.0f, 0.0f});
    engine::SceneObject& model = world.CreateObject("Model", rider.root);
    engine::Transform& body = model.GetTransform();
    rider.wheel = &world.CreateObject("Wheel", &body).GetTransform();
    rider.wheel->SetLocalPosition({0.0f, 0.35f, 0.0f});
    engine::Transform& hub = world.CreateObject("Hub", rider.wheel).GetTransform();
    // The pedals hang under the wheel, so turning it carries the feet's targets round. They start
    // on opposite sides of the hub: 0.35 - 0.15 puts the left one at height 0.20, 0.35 + 0.15 the
    // right one at 0.50.
    engine::Transform& crankL = Bone(world, "CrankL", hub, {-0.1f, 0.0f, 0.0f});
    engine::Transform& pedalL = Bone(world, "PedalL", crankL, {0.0f, -0.15f, 0.0f});
    engine::Transform& crankR = Bone(world, "CrankR", hub, {0.1f, 0.0f, 0.0f});
    engine::Transform& pedalR = Bone(world, "PedalR", crankR, {0.0f, 0.15f, 0.0f});
    // One hint serves both knees. It sits under the body rather than the wheel, so it stays ahead
    // of the rider while the pedals turn.
    engine::Transform& knee = world.CreateObject("KneeHint", &body).GetTransform();
    knee.SetLocalPosition({0.0f, 1.0f, 1.0f});
    engine::Transform& hips = Bone(world, "Hips", body, {0.0f, 1.2f, 0.0f});
    engine::Transform& spine = Bone(world, "Spine", hips, {0.0f, 0.15f, 0.0f});
    engine::Transform& chest = Bone(world, "Chest", spine, {0.0f, 0.3f, 0.0f});
    engine::Transform& head = Bone(world, "Head", chest, {0.0f, 0.3f, 0.0f});
    engine::Transform& armL = Bone(world, "UpperArmL", chest, {-0.2f, 0.2f, 0.0f});
    engine::Transform& foreL = Bone(world, "ForearmL", armL, {0.0f, -0.28f, 0.0f});
    engine::Transform& handL = Bone(world, "HandL", foreL, {0.0f, -0.25f, 0.0f});
    engine::Transform& armR = Bone(world, "UpperArmR", chest, {0.2f, 0.2f, 0.0f});
    engine::Transform& foreR = Bone(world, "ForearmR", armR, {0.0f, -0.28f, 0.0f});
    engine::Transform& handR = Bone(world, "HandR", foreR, {0.0f, -0.25f, 0.0f});
    engine::Transform& thighL = Bone(world, "ThighL", hips, {-0.1f, 0.0f, 0.0f});
    // The 0.05 forward here and back again at the foot leaves the knee slightly bent at rest, with
    // the foot 0.84 straight below the top of the thigh.
    engine::Transform& shinL = Bone(world, "ShinL", thighL, {0.0f, -0.42f, 0.05f});
    engine::Transform& footL = Bone(world, "FootL", shinL, {0.0f, -0.42f, -0.05f});
    engine::Transform& thighR = Bone(world, "ThighR", hips, {0.1f, 0.0f, 0.0f});
    engine::Transform& shinR = Bone(world, "ShinR", thighR, {0.0f, -0.42f, 0.05f});
    engine::Transform& footR = Bone(world, "FootR", shinR, {0.0f, -0.42f, -0.05f});
    // The hands rest at height 1.2 + 0.15 + 0.3 + 0.2 - 0.28 - 0.25 = 1.32, so these targets ask
    // each arm to reach 0.4 ahead and 0.1 outwards.
    engine::Transform& handTargetL = world.CreateObject("HandTargetL", &body).GetTransform();
    handTargetL.SetLocalPosition({-0.3f, 1.3f, 0.4f});
    engine::Transform& handTargetR = world.CreateObject("HandTargetR", &body).GetTransform();
    handTargetR.SetLocalPosition({0.3f, 1.3f, 0.4f});
    engine::Transform& look = world.CreateObject("Look", rider.root).GetTransform();
    look.SetLocalPosition({0.5f, 1.5f, 5.0f});

    engine::Animator& animator = model.AddComponent<engine::Animator>();
    rider.animator = &animator;
    animator.cullingMode = culling;
    animator.rig.hips = &hips;
    animator.rig.spine = &spine;
    animator.rig.chest = &chest;
    animator.rig.head = &head;
    animator.SetController(rides);
    animator.SetTrigger(engine::Animator::NameToId("Ride"));
    // Given once, from where the look object stands at build time: a rider at x = 2 looks at (2.5,
    // 1.5, 5). RideOn does not renew it.
    animator.SetLookAtPosition(look.Position());
    animator.SetLookAtWeight(0.6f);

    engine::BipedIK& ik = model.AddComponent<engine::BipedIK>();
    ik.references.pelvis = &hips;
    ik.references.spine = &spine;
    ik.references.chest = &chest;
    ik.references.head = &head;
    // Legs at 0 and 1, arms at 2 and 3, left before right, each listed from its upper joint to its
    // tip.
    ik.references.limbs[0] = {&thighL, &shinL, &footL};
    ik.references.limbs[1] = {&thighR, &shinR, &footR};
    ik.references.limbs[2] = {&armL, &foreL, &handL};
    ik.references.limbs[3] = {&armR, &foreR, &handR};
    // The foot targets move with the wheel each frame while the hand targets keep their place on
    // the body.
    ik.Goal(engine::IKGoal::LeftFoot).target = &pedalL;
    ik.Goal(engine::IKGoal::LeftFoot).bendGoal = &knee;
    ik.Goal(engine::IKGoal::RightFoot).target = &pedalR;
    ik.Goal(engine::IKGoal::RightFoot).bendGoal = &knee;
    ik.Goal(engine::IKGoal::LeftHand).target = &handTargetL;
    ik.Goal(engine::IKGoal::RightHand).target = &handTargetR;
    ik.SetWeight(1.0f);
    return rider;
}

// The riders' state machine, or null with the benchmark skipped.
std::shared_ptr<engine::AnimatorController> LoadRides(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::DataReport report;
    std::shared_ptr<engine::AnimatorController> rides = engine::AnimatorController::Load(
        engine::AssetDatabase::Main(), "animations/Rider.controller.json", report);
    if (!rides) {
        // This marks the run as failed but does not leave the benchmark function, so callers have
        // to return on null themselves.
        state.SkipWithError("the rider's state machine does not load");
    }
    return rides;
}

// Each root moves on to z, turning as it goes, and each wheel turns.
void RideOn(const std::vector<Rider>& riders, float z) {
    for (const Rider& rider : riders) {
        const glm::vec3 at = rider.root->LocalPosition();
        // The root has no parent, so its local x can go back in as a world x. The same z is also
        // the angle about the y axis, so the heading changes along with the position.
        rider.root->SetPositionAndRotation({at.x, 0.0f, z}, engine::EulerToQuat({0.0f, z, 0.0f}));
        rider.wheel->Rotate({12.0f, 0.0f, 0.0f});
    }
}

// One frame of n riders riding: each root moves on and each wheel turns, then the world
// steps (animators, look-at, full-body solve).
void BM_RiderPose(benchmark::State& state) {
    const std::shared_ptr<engine::AnimatorController> rides = LoadRides(state);
    if (!rides) {
        return;
    }
    engine::World world;
    std::vector<Rider> riders;
    for (int64_t i = 0; i < state.range(0); ++i) {
        riders.push_back(MakeRider(world, rides, static_cast<float>(i) * 2.0f));
    }
    // Untimed frames, so that the first steps after creation and the start of the triggered ride
    // stay out of the figure.
    world.StepFrames(30);
    float z = 0.0f;
    for (auto _ : state) {
        z += 0.1f;
        RideOn(riders, z);
        world.Step();
    }
    // An item is one rider in one frame: 100 iterations with 8 riders count as 800.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RiderPose)->Arg(8)->Unit(benchmark::kMicrosecond);

// The same n riders, drawn, leaving the bones alone while unseen, under a camera that follows
// them and sees about half of them; `culled` is the riders left unposed per frame.
void BM_RiderPoseCulled(benchmark::State& state) {
    const std::shared_ptr<engine::AnimatorController> rides = LoadRides(state);
    if (!rides) {
        return;
    }
    engine::World world;
    // On only while these riders are built, and off again right after, so that a benchmark run
    // later in the same process does not inherit the renderers.
    g_drawnMeshes = true;
    std::vector<Rider> riders;
    for (int64_t i = 0; i < state.range(0); ++i) {
        riders.push_back(MakeRider(world, rides, static_cast<float>(i) * 2.0f,
                                   engine::AnimatorCullingMode::CullUpdateTransforms));
    }
    g_drawnMeshes = false;
    engine::SceneObject& eye = world.CreateObject("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    world.StepFrames(30);
    float z = 0.0f;
    int64_t culled = 0;
    for (auto _ : state) {
        z += 0.1f;
        RideOn(riders, z);
        // With 8 riders at x = 0, 2, ... 14 the camera stands at x = 3, left of the row's middle
        // at 7, and 6 behind the riders. It moves before the step, so the step sees camera and
        // riders at matching places.
        eye.GetTransform().SetPosition(
            {static_cast<float>(state.range(0)) * 0.5f - 1.0f, 2.0f, z - 6.0f});
        world.Step();
        for (const Rider& rider : riders) {
            culled += rider.animator->PoseCulled() ? 1 : 0;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // The sum is divided by the iterations: 400 culled poses over 100 frames show as 4.
    state.counters["culled"] =
        benchmark::Counter(static_cast<double>(culled), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RiderPoseCulled)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
