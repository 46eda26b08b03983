#include "game/race/RiderFactory.h"

#include "engine/anim/Anim.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/spline/SplineFollower.h"
#include "game/race/AnimationController.h"
#include "game/race/BotBehaviour.h"
#include "game/race/CollisionDetector.h"
#include "game/race/EffectsController.h"
#include "game/race/IKCharUpdater.h"
#include "game/race/LevelBehaviour.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/WheelSpeedSync.h"

#include <map>

using engine::Handle;
using engine::SceneObject;
using engine::Transform;

RiderLook RiderLook::Player() {
    return {{1.0f, 0.84f, 0.0f, 1.0f}, {1.0f, 0.96f, 0.35f, 1.0f}};
}

RiderLook RiderLook::Bot(int index) {
    static const RiderLook kBots[] = {
        {{0.86f, 0.16f, 0.2f, 1.0f}, {1.0f, 0.45f, 0.45f, 1.0f}},  // red
        {{0.15f, 0.42f, 0.9f, 1.0f}, {0.45f, 0.7f, 1.0f, 1.0f}},   // blue
        {{0.18f, 0.72f, 0.3f, 1.0f}, {0.5f, 0.95f, 0.55f, 1.0f}},  // green
        {{0.6f, 0.25f, 0.82f, 1.0f}, {0.82f, 0.55f, 1.0f, 1.0f}},  // purple
        {{0.1f, 0.75f, 0.78f, 1.0f}, {0.5f, 0.95f, 0.95f, 1.0f}},  // teal
        {{0.95f, 0.45f, 0.7f, 1.0f}, {1.0f, 0.7f, 0.85f, 1.0f}},   // pink
    };
    constexpr int kCount = static_cast<int>(sizeof(kBots) / sizeof(kBots[0]));
    return kBots[((index % kCount) + kCount) % kCount];
}

namespace {

constexpr float kWheelRadius = 0.45f;
constexpr float kHub = 0.2f;  // the hub's height above the rider's origin
constexpr float kHipHeight = 0.95f;
constexpr float kLimb = 0.48f;  // thigh and shin
constexpr float kArm = 0.3f;    // upper arm and forearm

struct Meshes {
    std::shared_ptr<engine::Mesh> tyre = engine::Mesh::Torus(kWheelRadius, 0.07f, 24, 8);
    std::shared_ptr<engine::Mesh> spoke = engine::Mesh::Cube({0.03f, 2.0f * kWheelRadius, 0.03f});
    std::shared_ptr<engine::Mesh> hub = engine::Mesh::Cylinder(0.06f, 0.2f, 12);
    std::shared_ptr<engine::Mesh> crank = engine::Mesh::Cube({0.04f, 0.2f, 0.04f});
    std::shared_ptr<engine::Mesh> pedal = engine::Mesh::Cube({0.12f, 0.03f, 0.07f});
    std::shared_ptr<engine::Mesh> post = engine::Mesh::Cylinder(0.035f, 0.62f, 10);
    std::shared_ptr<engine::Mesh> seat = engine::Mesh::Cube({0.2f, 0.05f, 0.3f});
    std::shared_ptr<engine::Mesh> pelvis = engine::Mesh::Sphere(0.2f, 14, 10);
    std::shared_ptr<engine::Mesh> torso = engine::Mesh::Capsule(0.22f, 0.62f, 14, 6);
    std::shared_ptr<engine::Mesh> head = engine::Mesh::Sphere(0.3f, 18, 12);
    std::shared_ptr<engine::Mesh> eye = engine::Mesh::Sphere(0.05f, 8, 6);
    std::shared_ptr<engine::Mesh> helmet = engine::Mesh::Sphere(0.32f, 18, 12);
    std::shared_ptr<engine::Mesh> limb = engine::Mesh::Capsule(0.085f, kLimb + 0.1f, 10, 4);
    std::shared_ptr<engine::Mesh> arm = engine::Mesh::Capsule(0.07f, kArm + 0.1f, 10, 4);
    std::shared_ptr<engine::Mesh> shoe = engine::Mesh::Cube({0.13f, 0.09f, 0.24f});
    std::shared_ptr<engine::Mesh> hand = engine::Mesh::Sphere(0.08f, 10, 8);
    std::shared_ptr<engine::Mesh> crownBand = engine::Mesh::Cylinder(0.2f, 0.14f, 16);
    std::shared_ptr<engine::Mesh> crownPoint = engine::Mesh::Cube({0.06f, 0.12f, 0.06f});
    std::shared_ptr<engine::Mesh> puff = engine::Mesh::Sphere(0.5f, 8, 6);
};

const Meshes& SharedMeshes() {
    static const Meshes meshes;
    return meshes;
}

std::shared_ptr<engine::Material> Paint(const engine::Color& color) {
    auto material = engine::Material::Create("Lit");
    material->SetColor(glm::vec4(color.r, color.g, color.b, color.a));
    return material;
}

struct Materials {
    std::shared_ptr<engine::Material> paint;
    std::shared_ptr<engine::Material> wheel;
    std::shared_ptr<engine::Material> skin = Paint({1.0f, 0.8f, 0.62f, 1.0f});
    std::shared_ptr<engine::Material> dark = Paint({0.12f, 0.12f, 0.14f, 1.0f});
    std::shared_ptr<engine::Material> white = Paint({0.97f, 0.97f, 0.97f, 1.0f});
    std::shared_ptr<engine::Material> gold = Paint({1.0f, 0.78f, 0.1f, 1.0f});
};

SceneObject& Child(SceneObject& parent, const char* name, const glm::vec3& position = {0, 0, 0}) {
    SceneObject& child = parent.GetWorld().CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(position);
    return child;
}

// A mesh hung under a bone, so that the bone itself keeps unit scale and no rotation.
SceneObject& Part(SceneObject& bone, const char* name, const std::shared_ptr<engine::Mesh>& mesh,
                  const std::shared_ptr<engine::Material>& material, const glm::vec3& position,
                  const glm::vec3& euler = {0, 0, 0}) {
    SceneObject& part = Child(bone, name, position);
    part.GetTransform().SetLocalEulerAngles(euler);
    part.AddComponent<engine::MeshRenderer>(mesh, material);
    return part;
}

// State machines and clips come from the game's assets folder, each loaded once.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& path) {
    static std::map<std::string, std::shared_ptr<engine::AnimatorController>> cache;
    const auto found = cache.find(path);
    if (found != cache.end()) {
        return found->second;
    }
    engine::DataReport report;
    auto controller = engine::AnimatorController::Load(engine::AssetDatabase::Main(), path, report);
    report.LogErrors();
    cache.emplace(path, controller);
    return controller;
}

std::shared_ptr<const engine::AnimationClip> Clip(const std::string& path) {
    engine::DataReport report;
    auto clip = engine::AnimationClip::Load(engine::AssetDatabase::Main(), path, report);
    report.LogErrors();
    return clip;
}

struct Body {
    Handle<engine::Animator> animator;
    Handle<engine::Animator> targetsAnimator;
    Handle<engine::BipedIK> ik;
    Handle<engine::Animation> wheel;
};

// Limb bones point down their chain (-y) in the rest pose; the knee and elbow start slightly
// bent so that the solver knows which way they fold.
Body BuildBody(SceneObject& bodyObject, const Materials& materials, Transform& lookTarget) {
    const Meshes& meshes = SharedMeshes();
    Body body;
    SceneObject& model = Child(bodyObject, "Model");

    // Wheel: tyre, spokes and cranks turn with the hub; the pedals are the feet's targets.
    SceneObject& wheel = Child(model, "Wheel", {0, kHub, 0});
    SceneObject& hub = Child(wheel, "Hub");
    Part(hub, "Tyre", meshes.tyre, materials.wheel, {0, 0, 0}, {0, 0, 90});
    for (int s = 0; s < 4; ++s) {
        Part(hub, "Spoke", meshes.spoke, materials.white, {0, 0, 0},
             {45.0f * static_cast<float>(s), 0, 0});
    }
    Part(hub, "Axle", meshes.hub, materials.dark, {0, 0, 0}, {0, 0, 90});
    SceneObject& crankL = Child(hub, "CrankL", {-0.13f, 0, 0});
    Part(crankL, "Arm", meshes.crank, materials.dark, {0, 0.1f, 0});
    SceneObject& pedalL = Child(crankL, "PedalL", {-0.05f, 0.2f, 0});
    Part(pedalL, "Pedal", meshes.pedal, materials.dark, {0, 0, 0});
    SceneObject& crankR = Child(hub, "CrankR", {0.13f, 0, 0});
    Part(crankR, "Arm", meshes.crank, materials.dark, {0, -0.1f, 0});
    SceneObject& pedalR = Child(crankR, "PedalR", {0.05f, -0.2f, 0});
    Part(pedalR, "Pedal", meshes.pedal, materials.dark, {0, 0, 0});
    auto& wheelPlayer = wheel.AddComponent<engine::Animation>(Clip("animations/WheelSpin.json"));
    body.wheel = wheelPlayer;

    // Seat post and saddle.
    Part(model, "SeatPost", meshes.post, materials.dark, {0, kHub + 0.36f, 0});
    Part(model, "Saddle", meshes.seat, materials.dark, {0, kHipHeight - 0.08f, 0});

    // Torso and head.
    SceneObject& hips = Child(model, "Hips", {0, kHipHeight, 0});
    Part(hips, "Pelvis", meshes.pelvis, materials.dark, {0, 0.02f, 0});
    SceneObject& spine = Child(hips, "Spine", {0, 0.25f, 0});
    Part(spine, "Torso", meshes.torso, materials.paint, {0, 0.12f, 0});
    SceneObject& chest = Child(spine, "Chest", {0, 0.25f, 0});
    SceneObject& head = Child(chest, "Head", {0, 0.38f, 0});
    Part(head, "Face", meshes.head, materials.skin, {0, 0, 0});
    Part(head, "Helmet", meshes.helmet, materials.paint, {0, 0.07f, -0.03f});
    Part(head, "EyeL", meshes.eye, materials.dark, {-0.1f, 0.02f, 0.27f});
    Part(head, "EyeR", meshes.eye, materials.dark, {0.1f, 0.02f, 0.27f});

    // Arms from the shoulders, legs from the hips.
    Handle<Transform> armBones[2][3];
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        SceneObject& upper =
            Child(chest, side == 0 ? "UpperArmL" : "UpperArmR", {0.25f * sign, 0.1f, 0});
        Part(upper, "Sleeve", meshes.arm, materials.paint, {0, -kArm * 0.5f, 0});
        SceneObject& fore = Child(upper, side == 0 ? "ForearmL" : "ForearmR", {0, -kArm, -0.03f});
        Part(fore, "Skin", meshes.arm, materials.skin, {0, -kArm * 0.5f, 0});
        SceneObject& handBone = Child(fore, side == 0 ? "HandL" : "HandR", {0, -kArm, 0.03f});
        Part(handBone, "Hand", meshes.hand, materials.skin, {0, 0, 0});
        armBones[side][0] = upper.GetTransform();
        armBones[side][1] = fore.GetTransform();
        armBones[side][2] = handBone.GetTransform();
    }
    Handle<Transform> legBones[2][3];
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        SceneObject& thigh = Child(hips, side == 0 ? "ThighL" : "ThighR", {0.15f * sign, 0, 0});
        Part(thigh, "Leg", meshes.limb, materials.paint, {0, -kLimb * 0.5f, 0});
        SceneObject& shin = Child(thigh, side == 0 ? "ShinL" : "ShinR", {0, -kLimb, 0.06f});
        Part(shin, "Leg", meshes.limb, materials.paint, {0, -kLimb * 0.5f, 0});
        SceneObject& foot = Child(shin, side == 0 ? "FootL" : "FootR", {0, -kLimb, -0.06f});
        Part(foot, "Shoe", meshes.shoe, materials.dark, {0, -0.02f, 0.05f});
        legBones[side][0] = thigh.GetTransform();
        legBones[side][1] = shin.GetTransform();
        legBones[side][2] = foot.GetTransform();
    }

    // The IK targets' own machine swings the hands with turns and jumps. It comes first so
    // that it poses the targets before the body's IK reads them.
    SceneObject& targets = Child(model, "IKTargets");
    SceneObject& handTargetL = Child(targets, "HandTargetL", {-0.75f, 1.55f, 0.1f});
    SceneObject& handTargetR = Child(targets, "HandTargetR", {0.75f, 1.55f, 0.1f});
    SceneObject& kneeHint = Child(model, "KneeHint", {0, kHipHeight, 1.5f});
    auto& targetsAnimator = targets.AddComponent<engine::Animator>();
    targetsAnimator.SetController(Controller("animations/RiderTargets.controller.json"));
    body.targetsAnimator = targetsAnimator;

    auto& animator = model.AddComponent<engine::Animator>();
    animator.rig.hips = hips.GetTransform();
    animator.rig.spine = spine.GetTransform();
    animator.rig.chest = chest.GetTransform();
    animator.rig.head = head.GetTransform();
    animator.SetController(Controller("animations/Rider.controller.json"));
    body.animator = animator;

    auto& ik = model.AddComponent<engine::BipedIK>();
    ik.references.pelvis = hips.GetTransform();
    ik.references.spine = spine.GetTransform();
    ik.references.chest = chest.GetTransform();
    ik.references.head = head.GetTransform();
    ik.references.limbs[0] = {legBones[0][0], legBones[0][1], legBones[0][2]};
    ik.references.limbs[1] = {legBones[1][0], legBones[1][1], legBones[1][2]};
    ik.references.limbs[2] = {armBones[0][0], armBones[0][1], armBones[0][2]};
    ik.references.limbs[3] = {armBones[1][0], armBones[1][1], armBones[1][2]};
    ik.Goal(engine::AvatarIKGoal::LeftFoot).target = pedalL.GetTransform();
    ik.Goal(engine::AvatarIKGoal::LeftFoot).bendGoal = kneeHint.GetTransform();
    ik.Goal(engine::AvatarIKGoal::RightFoot).target = pedalR.GetTransform();
    ik.Goal(engine::AvatarIKGoal::RightFoot).bendGoal = kneeHint.GetTransform();
    ik.Goal(engine::AvatarIKGoal::LeftHand).target = handTargetL.GetTransform();
    ik.Goal(engine::AvatarIKGoal::RightHand).target = handTargetR.GetTransform();
    ik.SetWeight(0.0f);
    body.ik = ik;

    // The head follows the look target through the animator's look-at.
    auto& look = model.AddComponent<Devavuzavez::GameplayComponents::IKCharUpdater>();
    look.animator = animator;
    look.LookObj = lookTarget;
    look.LookAtSettings.IsActiveOnEnable = true;
    look.LookAtSettings.SmoothTransitions = true;
    look.LookAtSettings.SmoothSpeedMultiplier = 2.0f;
    look.LookAtWeight = 0.6f;
    return body;
}

SceneObject& AddCrown(SceneObject& character, const Materials& materials) {
    const Meshes& meshes = SharedMeshes();
    SceneObject& crown = Child(character, "Crown", {0, 2.45f, 0});
    Part(crown, "Band", meshes.crownBand, materials.gold, {0, 0, 0});
    for (int p = 0; p < 5; ++p) {
        const float angle = 6.28318531f * static_cast<float>(p) / 5.0f;
        Part(crown, "Point", meshes.crownPoint, materials.gold,
             {0.18f * std::cos(angle), 0.12f, 0.18f * std::sin(angle)});
    }
    crown.SetActive(false);
    return crown;
}

engine::ParticleSystem& AddSmoke(SceneObject& character) {
    SceneObject& object = Child(character, "Smoke", {0, 0.05f, -0.3f});
    auto& smoke = object.AddComponent<engine::ParticleSystem>();
    smoke.main.playOnAwake = false;
    smoke.main.loop = true;
    smoke.main.startLifetime = {0.4f, 0.8f};
    smoke.main.startSpeed = {0.5f, 1.5f};
    smoke.main.startSize = {0.12f, 0.28f};
    smoke.main.maxParticles = 40;
    smoke.emission.rateOverTime = 24.0f;
    smoke.shape.angle = 50.0f;
    smoke.shape.radius = 0.2f;
    smoke.sizeOverLifetime.enabled = true;
    smoke.sizeOverLifetime.startMultiplier = 0.6f;
    smoke.sizeOverLifetime.endMultiplier = 1.6f;
    object.GetTransform().SetLocalEulerAngles({0, 180, 0});
    return smoke;
}

engine::ParticleSystem& AddWind(SceneObject& character) {
    SceneObject& object = Child(character, "Wind", {0, 1.2f, 3.0f});
    auto& wind = object.AddComponent<engine::ParticleSystem>();
    wind.main.playOnAwake = true;
    wind.main.startLifetime = {0.3f, 0.5f};
    wind.main.startSpeed = {12.0f, 18.0f};
    wind.main.startSize = {0.03f, 0.06f};
    wind.main.maxParticles = 80;
    wind.shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    wind.shape.radius = 2.0f;
    object.GetTransform().SetLocalEulerAngles({0, 180, 0});
    object.SetActive(false);
    return wind;
}

SceneObject& AddTrail(SceneObject& character, const RiderLook& look) {
    SceneObject& object = Child(character, "Trail", {0, 0.0f, 0});
    auto& trail = object.AddComponent<engine::TrailRenderer>();
    trail.time = 0.3f;
    trail.startWidth = 0.08f;
    trail.endWidth = 0.0f;
    trail.maxPoints = 64;
    trail.GetMaterial().SetColor(glm::vec4(look.wheel.r, look.wheel.g, look.wheel.b, 0.8f));
    return object;
}

// The rider's tree and everything but its behaviour; returns the character object.
template <class Rider>
Rider& Build(engine::World& world, Transform* parent, const RiderSetup& setup, const char* name,
             engine::VirtualCamera* playerCamera) {
    // Riders roll over the ground by their ground cast, never by contacts: sparing the physics
    // step every capsule-against-track test.
    world.GetSystem<engine::PhysicsWorld>().IgnoreLayerCollision(RaceLayers::kRiders,
                                                                 RaceLayers::kGround);
    SceneObject& root = world.CreateObject(name, parent);
    root.SetActive(false);
    auto& follower = root.AddComponent<engine::SplineFollower>();
    follower.spline = setup.path;
    follower.SetDistance(setup.startDistance);

    SceneObject& character = Child(root, "Character", {setup.lane, 0, 0});
    character.SetLayer(RaceLayers::kRiders);
    SceneObject& bodyObject = Child(character, "Body");
    SceneObject& look = Child(root, "LookTarget", {setup.lane, 1.0f, 2.0f});
    SceneObject& probes = Child(root, "Probes", {setup.lane, 0, 0});
    SceneObject& probeA = Child(probes, "ProbeA", {0, 1.5f, 0});
    SceneObject& probeB = Child(probes, "ProbeB", {0, -1.0f, 0});
    SceneObject& probeC = Child(root, "ProbeC", {0, -12.0f, 0});

    Materials materials;
    materials.paint = Paint(setup.look.paint);
    materials.wheel = Paint(setup.look.wheel);

    auto& effects = character.AddComponent<EffectsController>();
    effects.splineFollower = follower;
    effects.playerCamera = playerCamera;
    effects.crown = AddCrown(character, materials);
    effects.smoke = AddSmoke(character);
    effects.windPartilce = AddWind(character);
    effects.trail = AddTrail(character, setup.look);
    effects.targetXPosition = setup.lane;
    // Only the player's wind is seen; the bots' would cost particles nobody notices.
    effects.isWindEffect = playerCamera != nullptr;

    auto& animation = character.AddComponent<AnimationController>();
    if (setup.withBody) {
        const Body body = BuildBody(bodyObject, materials, look.GetTransform());
        animation._animator = body.animator;
        animation.iKAnimator = body.targetsAnimator;
        animation.bipedIK = body.ik;
        effects.wheelAnimation = body.wheel;
        auto& sync = character.AddComponent<WheelSpeedSync>();
        sync.follower = follower;
        sync.wheel = body.wheel;
        sync.body = body.animator;
        sync.wheelRadius = kWheelRadius;
    }

    auto& capsule = character.AddComponent<engine::CapsuleCollider>();
    // Down to the wheel's foot, so that two riders less than about 0.65 units apart reach into
    // each other's neighbour check, which looks 0.3 units around the rider's origin.
    capsule.radius = 0.4f;
    capsule.height = 1.9f;
    capsule.center = {0, 0.75f, 0};
    character.AddComponent<engine::Rigidbody>();
    auto& detector = character.AddComponent<CollisionDetector>();
    detector.checkCharactersDelay = setup.neighbourCheckDelay;

    Rider& rider = character.AddComponent<Rider>();
    rider.splineFollower = follower;
    rider.transportSettings =
        setup.transportSettings ? setup.transportSettings : std::make_shared<TransportSettings>();
    rider.lookRotationYTransform = look.GetTransform();
    rider.raycastObjectParent = probes.GetTransform();
    rider.raycastCube = probeB.GetTransform();
    rider.raycastCube1 = probeA.GetTransform();
    rider.raycastCube2 = probeC.GetTransform();
    rider.ignoreLayer = engine::LayerMask::Of(RaceLayers::kGround);
    rider.effectsController = effects;
    rider.animationController = animation;
    rider.levelBehaviour = setup.levelBehaviour;
    rider.rotatationTranform = bodyObject.GetTransform();
    detector.parent = rider;
    return rider;
}

}  // namespace

PlayerBehaviour& CreatePlayerRider(engine::World& world, Transform* parent, const RiderSetup& setup,
                                   engine::VirtualCamera* playerCamera) {
    PlayerBehaviour& player = Build<PlayerBehaviour>(world, parent, setup, "Player", playerCamera);
    RiderRoot(player).SetActive(true);
    return player;
}

BotBehaviour& CreateBotRider(engine::World& world, Transform* parent, const RiderSetup& setup,
                             Transform* player) {
    BotBehaviour& bot = Build<BotBehaviour>(world, parent, setup, "Bot", nullptr);
    bot.player = player;
    RiderRoot(bot).SetActive(true);
    return bot;
}

engine::SceneObject& RiderRoot(BaseCharacterBehaviour& rider) {
    Transform* parent = rider.GetTransform().Parent();
    return parent ? parent->GetSceneObject() : rider.GetSceneObject();
}
