#include "engine/anim/Anim.h"
#include "engine/math/Euler.h"
#include "engine/math/VectorMath.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

// A leg hanging down from the origin: thigh 1 unit, shin 1 unit, knee slightly forward.
class LegFixture : public TestWorld {
protected:
    LegFixture()
        : hips(Make("Hips")),
          thigh(Make("Thigh", &hips.GetTransform())),
          shin(Make("Shin", &thigh.GetTransform())),
          foot(Make("Foot", &shin.GetTransform())) {
        shin.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.1f});
        foot.GetTransform().SetLocalPosition({0.0f, -1.0f, -0.1f});
    }
    float ThighLength() const {
        return glm::length(shin.GetTransform().Position() - thigh.GetTransform().Position());
    }
    // A controller with one state that plays nothing: the pose stays as set.
    static std::shared_ptr<AnimatorController> StandingController() {
        auto controller = std::make_shared<AnimatorController>();
        AnimatorLayer layer;
        AnimatorState stand;
        stand.name = "Stand";
        layer.states.push_back(stand);
        controller->layers.push_back(layer);
        return controller;
    }
    float ShinLength() const {
        return glm::length(foot.GetTransform().Position() - shin.GetTransform().Position());
    }

    SceneObject& hips;
    SceneObject& thigh;
    SceneObject& shin;
    SceneObject& foot;
};

TEST_F(LegFixture, TwoBoneLimbReachesItsTargetKeepingBoneLengths) {
    struct Case {
        glm::vec3 target;
        float weight;
        glm::vec3 expectedEnd;
    };
    const glm::vec3 start(0.0f, -2.0f, 0.0f);
    const Case cases[] = {
        {{0.5f, -1.2f, 0.3f}, 1.0f, {0.5f, -1.2f, 0.3f}},
        {{0.0f, -1.0f, 0.0f}, 1.0f, {0.0f, -1.0f, 0.0f}},
        // Out of reach: straightened towards it, both bone lengths from the hip.
        {{0.0f, 0.0f, 5.0f}, 1.0f, {0.0f, 0.0f, 2.00998f}},
        // Half the weight reaches for the point halfway from where the foot was.
        {{0.0f, -1.0f, 0.0f}, 0.5f, {0.0f, -1.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        thigh.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        shin.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        ASSERT_NEAR(glm::length(foot.GetTransform().Position() - start), 0.0f, 1e-4f);
        const float thighLength = ThighLength();
        const float shinLength = ShinLength();
        SolveTwoBone(thigh.GetTransform(), shin.GetTransform(), foot.GetTransform(), c.target,
                     c.weight);
        EXPECT_NEAR(glm::length(foot.GetTransform().Position() - c.expectedEnd), 0.0f, 2e-3f)
            << c.target.x << " " << c.target.y << " " << c.target.z;
        EXPECT_NEAR(ThighLength(), thighLength, 1e-4f);
        EXPECT_NEAR(ShinLength(), shinLength, 1e-4f);
    }
}

TEST_F(LegFixture, KneeKeepsBendingTheWayItAlreadyBends) {
    SolveTwoBone(thigh.GetTransform(), shin.GetTransform(), foot.GetTransform(),
                 {0.0f, -1.2f, 0.0f}, 1.0f);
    EXPECT_GT(shin.GetTransform().Position().z, 0.3f) << "the knee folds forwards";
}

// The one-read limb solve must leave the limb where the step-by-step solve does, also under
// a turned, scaled, moved hip and with the foot turned towards a rotation.
TEST_F(LegFixture, LimbSolveMatchesBendingThenTurningTheEnd) {
    struct Case {
        glm::vec3 target;
        float positionWeight;
        glm::vec3 endEuler;
        float rotationWeight;
    };
    const Case cases[] = {
        {{0.5f, -1.2f, 0.3f}, 1.0f, {20, 40, 0}, 1.0f},
        {{0.0f, 0.0f, 5.0f}, 0.7f, {0, 0, 90}, 0.5f},
        {{-0.3f, -0.8f, 0.9f}, 0.0f, {-30, 0, 10}, 1.0f},
        {{0.2f, -1.5f, -0.4f}, 1.0f, {0, 0, 0}, 0.0f},
    };
    hips.GetTransform().SetPosition({1.0f, 3.0f, -2.0f});
    hips.GetTransform().SetEulerAngles({10.0f, 35.0f, -5.0f});
    hips.GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
    Transform& t = thigh.GetTransform();
    Transform& s = shin.GetTransform();
    Transform& f = foot.GetTransform();
    for (const Case& c : cases) {
        const glm::vec3 target = hips.GetTransform().TransformPoint(c.target);
        const glm::quat endRotation = EulerToQuat(c.endEuler);
        auto reset = [&] {
            t.SetLocalRotation(EulerToQuat({5, 0, 0}));
            s.SetLocalRotation(EulerToQuat({-10, 0, 0}));
            f.SetLocalRotation(glm::quat(1, 0, 0, 0));
        };
        reset();
        SolveTwoBone(t, s, f, target, c.positionWeight);
        SolveEndRotation(f, endRotation, c.rotationWeight);
        const glm::vec3 kneeSteps = s.Position();
        const glm::vec3 footSteps = f.Position();
        const glm::quat footTurnSteps = f.Rotation();
        reset();
        SolveLimb(t, s, f, target, c.positionWeight, &endRotation, c.rotationWeight);
        EXPECT_LT(glm::distance(s.Position(), kneeSteps), 1e-4f);
        EXPECT_LT(glm::distance(f.Position(), footSteps), 1e-4f);
        EXPECT_GT(std::abs(glm::dot(f.Rotation(), footTurnSteps)), 1.0f - 1e-5f);
    }
}

TEST_F(LegFixture, BipedWeightBlendsTheWholeSolveAndFramesDoNotPileUp) {
    SceneObject& pedal = Make("Pedal");
    pedal.GetTransform().SetPosition({0.0f, -1.4f, 0.6f});
    BipedIK& ik = hips.AddComponent<BipedIK>();
    ik.references.limbs[0] = {thigh.GetTransform(), shin.GetTransform(), foot.GetTransform()};
    ik.Goal(IKGoal::LeftFoot).target = pedal.GetTransform();

    ik.SetWeight(0.0f);
    Frames(1);
    EXPECT_NEAR(glm::length(foot.GetTransform().Position() - glm::vec3(0, -2, 0)), 0.0f, 1e-4f);

    ik.SetWeight(1.0f);
    Frames(3);
    EXPECT_NEAR(glm::length(foot.GetTransform().Position() - pedal.GetTransform().Position()), 0.0f,
                2e-3f);
    // Every frame starts again from the rest pose: after weight 0 the leg hangs as before.
    ik.SetWeight(0.0f);
    Frames(1);
    EXPECT_NEAR(glm::length(foot.GetTransform().Position() - glm::vec3(0, -2, 0)), 0.0f, 1e-4f);
}

class GoalSetter : public Component, public AnimatorIKListener {
public:
    glm::vec3 target{0.0f};
    int calls = 0;
    void OnAfterAnimationIK(int /*layer*/) override {
        ++calls;
        auto* animator = GetComponent<Animator>();
        animator->SetIKPositionWeight(IKGoal::LeftFoot, 1.0f);
        animator->SetIKPosition(IKGoal::LeftFoot, target);
    }
};

TEST_F(LegFixture, AnimatorIKPassRunsListenersAfterThePoseAndSolvesHumanoidGoals) {
    auto controller = StandingController();
    Animator& animator = hips.AddComponent<Animator>();
    animator.rig.For(IKGoal::LeftFoot) = {thigh.GetTransform(), shin.GetTransform(),
                                          foot.GetTransform()};
    animator.SetController(controller);
    GoalSetter& setter = hips.AddComponent<GoalSetter>();
    setter.target = {0.3f, -1.5f, 0.2f};
    Frames(2);
    EXPECT_EQ(setter.calls, 2);
    EXPECT_NEAR(glm::length(foot.GetTransform().Position() - setter.target), 0.0f, 2e-3f);
}

class AfterPoseCounter : public Component, public PostAnimationSolver {
public:
    int calls = 0;
    void SolveAfterAnimation() override { ++calls; }
};

// Listeners and solvers that join, pause or leave between frames are heard from exactly while
// they are there and enabled.
TEST_F(LegFixture, AnimatorFollowsItsListenersAsTheyComeAndGo) {
    auto controller = StandingController();
    Animator& animator = hips.AddComponent<Animator>();
    animator.SetController(controller);
    Frames(1);  // nobody to call yet

    GoalSetter& setter = hips.AddComponent<GoalSetter>();
    AfterPoseCounter& counter = hips.AddComponent<AfterPoseCounter>();
    Frames(2);
    EXPECT_EQ(setter.calls, 2);
    EXPECT_EQ(counter.calls, 2);

    setter.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(setter.calls, 2);
    EXPECT_EQ(counter.calls, 3);

    // The one left gone, a new one of the same kind in its place is called, the old one not.
    world.Destroy(counter);
    Frames(1);
    AfterPoseCounter& replacement = hips.AddComponent<AfterPoseCounter>();
    setter.SetEnabled(true);
    Frames(2);
    EXPECT_EQ(replacement.calls, 2);
    EXPECT_EQ(setter.calls, 4);
}

TEST_F(LegFixture, LookAtTurnsTheHeadTowardsTheTarget) {
    SceneObject& head = Make("Head", &hips.GetTransform());
    SceneObject& target = Make("Target");
    target.GetTransform().SetPosition({3.0f, 0.0f, 3.0f});
    BipedIK& ik = hips.AddComponent<BipedIK>();
    ik.references.head = head.GetTransform();
    ik.lookAtTarget = target.GetTransform();
    ik.lookAtWeight = 1.0f;
    Frames(1);
    const glm::vec3 forward = head.GetTransform().Forward();
    EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(1, 0, 1))), 1.0f, 1e-3f);
}

// A bone aimed at a target turns towards it along the shortest arc, by its weight's share of
// the angle and never past the limit; a target straight behind still gets a turn.
TEST_F(LegFixture, AimTurnsTowardsTheTargetByItsShareUpToTheLimit) {
    struct Case {
        glm::vec3 target;
        float weight;
        float maxDegrees;
        float expectedDegrees;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 1.0f}, 1.0f, 75.0f, 45.0f},   // within the limit: all the way
        {{1.0f, 0.0f, 1.0f}, 0.5f, 75.0f, 22.5f},   // half the weight, half the turn
        {{1.0f, 0.0f, 0.0f}, 1.0f, 30.0f, 30.0f},   // stopped at the limit
        {{0.0f, 1.0f, -1.0f}, 0.5f, 70.0f, 35.0f},  // limit first, then the weight's share
        {{0.0f, 0.0f, -1.0f}, 1.0f, 60.0f, 60.0f},  // straight behind
        {{0.0f, 0.0f, 1.0f}, 1.0f, 60.0f, 0.0f},    // already on target
    };
    Transform& bone = hips.GetTransform();
    for (const Case& c : cases) {
        bone.SetRotation(EulerToQuat({0.0f, 0.0f, 20.0f}));  // rolled: forward stays +z
        const glm::vec3 before = bone.Forward();
        SolveAim(bone, c.target, c.weight, c.maxDegrees);
        const glm::vec3 after = bone.Forward();
        EXPECT_NEAR(Angle(before, after), c.expectedDegrees, 1e-2f) << c.target.x << c.target.z;
        if (c.expectedDegrees > 0.0f && c.target != glm::vec3(0.0f, 0.0f, -1.0f)) {
            // Towards the target: it is left with the rest of the angle, in the same plane.
            const float whole = Angle(before, c.target);
            EXPECT_NEAR(Angle(after, c.target), whole - c.expectedDegrees, 1e-2f);
        }
    }
}

// Aiming a chain at once leaves every bone where aiming them one after the other would, the
// ones below an earlier bone having swung with it; missing bones and repeats are allowed.
TEST_F(LegFixture, AimChainMatchesAimingEachBoneInTurn) {
    SceneObject& spine = Make("Spine", &hips.GetTransform());
    SceneObject& chest = Make("Chest", &spine.GetTransform());
    SceneObject& neck = Make("Neck", &chest.GetTransform());
    SceneObject& head = Make("Head", &neck.GetTransform());
    SceneObject& arm = Make("Arm", &chest.GetTransform());
    Transform* s = &spine.GetTransform();
    Transform* c = &chest.GetTransform();
    Transform* h = &head.GetTransform();
    struct Case {
        std::array<AimLink, 3> links;
        glm::vec3 target;
        float maxDegrees;
    };
    const Case cases[] = {
        {{{{s, 0.3f}, {c, 0.3f}, {h, 1.0f}}}, {2.0f, 2.5f, 1.0f}, 70.0f},
        {{{{s, 1.0f}, {c, 1.0f}, {h, 1.0f}}}, {-1.0f, -3.0f, -2.0f}, 40.0f},  // limits bite
        {{{{s, 0.5f}, {nullptr, 1.0f}, {h, 0.8f}}}, {0.5f, 1.0f, 3.0f}, 75.0f},
        {{{{c, 0.4f}, {c, 0.4f}, {s, 0.0f}}}, {3.0f, 0.0f, 0.5f}, 75.0f},   // the same bone twice
        {{{{h, 1.0f}, {s, 0.5f}, {c, 0.5f}}}, {1.0f, 1.0f, -3.0f}, 90.0f},  // head first
    };
    for (const Case& test : cases) {
        std::vector<glm::vec3> positions[2];
        std::vector<glm::quat> rotations[2];
        for (int pass = 0; pass < 2; ++pass) {
            hips.GetTransform().SetPositionAndRotation({0.2f, 1.0f, -0.3f},
                                                       EulerToQuat({10.0f, 30.0f, 5.0f}));
            s->SetLocalPositionAndRotation({0.0f, 0.2f, 0.0f}, EulerToQuat({-5.0f, 0.0f, 8.0f}));
            c->SetLocalPositionAndRotation({0.0f, 0.3f, 0.05f}, EulerToQuat({12.0f, -6.0f, 0.0f}));
            neck.GetTransform().SetLocalPositionAndRotation({0.0f, 0.15f, 0.0f},
                                                            EulerToQuat({0.0f, 20.0f, 0.0f}));
            h->SetLocalPositionAndRotation({0.0f, 0.1f, 0.02f}, EulerToQuat({-8.0f, 0.0f, 3.0f}));
            arm.GetTransform().SetLocalPosition({-0.2f, 0.1f, 0.0f});
            if (pass == 0) {
                SolveAimChain(test.links.data(), test.links.size(), test.target, test.maxDegrees);
            } else {
                for (const AimLink& link : test.links) {
                    if (link.bone) {
                        SolveAim(*link.bone, test.target, link.weight, test.maxDegrees);
                    }
                }
            }
            for (Transform* t : {s, c, &neck.GetTransform(), h, &arm.GetTransform()}) {
                positions[pass].push_back(t->Position());
                rotations[pass].push_back(t->Rotation());
                // The rotation a solved bone holds is the one its locals compose to.
                glm::quat composed = t->LocalRotation();
                for (const Transform* up = t->Parent(); up; up = up->Parent()) {
                    composed = up->LocalRotation() * composed;
                }
                EXPECT_GT(std::abs(glm::dot(t->Rotation(), glm::normalize(composed))), 1.0f - 1e-6f)
                    << t->GetSceneObject().Name();
            }
        }
        for (size_t i = 0; i < positions[0].size(); ++i) {
            EXPECT_LT(glm::distance(positions[0][i], positions[1][i]), 1e-5f) << i;
            EXPECT_GT(std::abs(glm::dot(rotations[0][i], rotations[1][i])), 1.0f - 1e-6f) << i;
        }
    }
}

// Records the leg's bend as components see it between the solver's Update and AfterUpdate.
class MidFrameProbe : public Component {
public:
    Handle<Transform> thigh;
    Handle<Transform> arm;
    glm::quat thighSeen{1, 0, 0, 0};
    glm::quat armSeen{1, 0, 0, 0};
    void Update() override {
        thighSeen = thigh.Get()->LocalRotation();
        armSeen = arm.Get()->LocalRotation();
    }
};

// With an animator posing the leg, the solver leaves the leg to it at Update (it is seen as
// last drawn) but still puts back a bone no one else poses; the solve itself is unchanged, and
// with the animator off every bone is put back again.
TEST_F(LegFixture, BipedLeavesBonesTheAnimatorPosesAndResetsTheRest) {
    SceneObject& pedal = Make("Pedal");
    pedal.GetTransform().SetPosition({0.0f, -1.4f, 0.6f});
    SceneObject& arm = Make("Arm", &hips.GetTransform());
    SceneObject& forearm = Make("Forearm", &arm.GetTransform());
    SceneObject& hand = Make("Hand", &forearm.GetTransform());
    forearm.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.05f});
    hand.GetTransform().SetLocalPosition({0.0f, -0.5f, -0.05f});
    SceneObject& grip = Make("Grip");
    grip.GetTransform().SetPosition({0.5f, -0.4f, 0.3f});

    Animator& animator = hips.AddComponent<Animator>();
    animator.rig.For(IKGoal::LeftFoot) = {thigh.GetTransform(), shin.GetTransform(),
                                          foot.GetTransform()};
    animator.SetController(StandingController());
    BipedIK& ik = hips.AddComponent<BipedIK>();
    ik.references.limbs[0] = {thigh.GetTransform(), shin.GetTransform(), foot.GetTransform()};
    ik.references.limbs[2] = {arm.GetTransform(), forearm.GetTransform(), hand.GetTransform()};
    ik.Goal(IKGoal::LeftFoot).target = pedal.GetTransform();
    ik.Goal(IKGoal::LeftHand).target = grip.GetTransform();
    MidFrameProbe& probe = hips.AddComponent<MidFrameProbe>();
    probe.thigh = thigh.GetTransform();
    probe.arm = arm.GetTransform();

    Frames(3);
    EXPECT_LT(glm::distance(foot.GetTransform().Position(), pedal.GetTransform().Position()),
              2e-3f);
    EXPECT_LT(glm::distance(hand.GetTransform().Position(), grip.GetTransform().Position()), 2e-3f);
    const glm::quat thighDrawn = thigh.GetTransform().LocalRotation();
    Frames(1);
    EXPECT_GT(std::abs(glm::dot(probe.thighSeen, thighDrawn)), 1.0f - 1e-6f);
    EXPECT_GT(std::abs(probe.armSeen.w), 1.0f - 1e-6f);  // back at rest for the frame

    // Weight 0: the animator's rest pose is all that is left, nothing piles up.
    ik.SetWeight(0.0f);
    Frames(1);
    EXPECT_LT(glm::distance(foot.GetTransform().Position(), glm::vec3(0, -2, 0)), 1e-4f);
    EXPECT_LT(glm::distance(hand.GetTransform().Position(), glm::vec3(0, -1, 0)), 1e-4f);

    // The animator off: the solver runs alone and puts every bone back first.
    ik.SetWeight(1.0f);
    Frames(2);
    animator.SetEnabled(false);
    Frames(1);
    EXPECT_GT(std::abs(probe.thighSeen.w), 1.0f - 1e-6f);
    EXPECT_LT(glm::distance(foot.GetTransform().Position(), pedal.GetTransform().Position()),
              2e-3f);
    ik.SetWeight(0.0f);
    Frames(1);
    EXPECT_LT(glm::distance(foot.GetTransform().Position(), glm::vec3(0, -2, 0)), 1e-4f);
}

}  // namespace
