/*
 * Tests how a rider's animations are chosen and how its limbs are pulled to their targets. The
 * first fixture calls a player's AnimationController and reads the result from two animators, one
 * for the body's states and one for the jump and turn targets, or from the weight of the body IK.
 * The second puts an IKCharUpdater on a bare character and reads the weights and positions it
 * passes to the animator. Parameters are checked right after a call, while states and weights need
 * frames to get there.
 */
#include "engine/anim/Anim.h"
#include "game/race/IKCharUpdater.h"
#include "tests/game/race/RiderTestWorld.h"

#include <glm/geometric.hpp>

using Devavuzavez::GameplayComponents::IKCharUpdater;

namespace {

class AnimControllerTest : public RiderTestWorld {
protected:
    // All four pointers lead into one rider built by the test world, so they are good only as long
    // as that rider exists.
    AnimControllerTest() {
        player = &MakePlayer(20.0f, 0.0f, true);
        controller = player->animationController.Get();
        body = controller->_animator.Get();
        targets = controller->iKAnimator.Get();
    }
    int JumpType() const { return targets->GetInteger(engine::Animator::NameToId("JumpType")); }
    // A trigger reads as true once it is set. The tests look before they step a frame, so that the
    // state machine has no chance to act on it first.
    bool Trigger(engine::Animator* animator, const char* name) const {
        return animator->GetBool(engine::Animator::NameToId(name));
    }

    PlayerBehaviour* player = nullptr;
    AnimationController* controller = nullptr;
    engine::Animator* body = nullptr;
    engine::Animator* targets = nullptr;
};

TEST_F(AnimControllerTest, ParameterIdsComeFromTheContractNames) {
    EXPECT_EQ(controller->jumpType, engine::Animator::NameToId("JumpType"));
    EXPECT_EQ(controller->currentIdleAnimationIndex,
              engine::Animator::NameToId("CurrentIdleAnimationIndex"));
    // The parameters are split between the two animators: the body holds the states, the targets
    // hold the turns and the jump. A name missing on its side would leave the controller setting
    // something that no animation answers to.
    for (const char* name :
         {"Idle", "Ride", "Hit", "Jump", "Complete", "CurrentIdleAnimationIndex"}) {
        EXPECT_TRUE(body->HasParameter(engine::Animator::NameToId(name))) << name;
    }
    for (const char* name : {"TurnRight", "TurnLeft", "JumpState", "JumpType"}) {
        EXPECT_TRUE(targets->HasParameter(engine::Animator::NameToId(name))) << name;
    }
}

TEST_F(AnimControllerTest, JumpSetsItsTypeBySideAndEveryStateResetsIt) {
    struct Case {
        SwipeDirection swipe;
        int type;
    };
    // Only Right and Left have a jump of their own; Up and Undefined both fall back to type 1.
    const Case cases[] = {{SwipeDirection::Right, 3},
                          {SwipeDirection::Left, 2},
                          {SwipeDirection::Undefined, 1},
                          {SwipeDirection::Up, 1}};
    for (const Case& c : cases) {
        // No frame runs in this loop, so the trigger is cleared by hand; otherwise the one from
        // the case before would satisfy the check.
        targets->ResetTrigger(engine::Animator::NameToId("JumpState"));
        controller->SetAnimation(PlayerState::Jump, 0.0f, c.swipe);
        EXPECT_EQ(JumpType(), c.type);
        EXPECT_TRUE(Trigger(targets, "JumpState"));
        EXPECT_TRUE(Trigger(body, "Jump"));
        // The swipe is Right on purpose: outside a jump the side must not count, and the type goes
        // back to 0.
        controller->SetAnimation(PlayerState::Ride, 0.0f, SwipeDirection::Right);
        EXPECT_EQ(JumpType(), 0);
        EXPECT_TRUE(Trigger(body, "Ride"));
    }
}

TEST_F(AnimControllerTest, WaitForStartPlaysIdleAndTheIdleVariantIsKeptForLife) {
    const int variant = controller->IdleVariant();
    EXPECT_GE(variant, 0);
    EXPECT_LT(variant, 5);
    controller->SetAnimation(PlayerState::WaitForStart, 0.0f, SwipeDirection::Undefined);
    EXPECT_TRUE(Trigger(body, "Idle"));
    Frames(30);
    // The variant is part of the state's name, so variant 3 must end up in "Idle3". The 30 frames
    // before this give the transition time to finish.
    EXPECT_EQ(body->CurrentStateName(0), "Idle" + std::to_string(variant));
    // Leaves idle and comes back to it, which would show a variant drawn anew on each entry.
    controller->SetAnimation(PlayerState::Ride, 0.0f, SwipeDirection::Undefined);
    Frames(30);
    controller->SetAnimation(PlayerState::Idle, 0.0f, SwipeDirection::Undefined);
    Frames(30);
    EXPECT_EQ(body->GetInteger(controller->currentIdleAnimationIndex), variant);
    EXPECT_EQ(body->CurrentStateName(0), "Idle" + std::to_string(variant));
}

// The variant serves as an index here, so it must lie in 0 to 4. If the draws are even and
// independent, 40 of them miss one of the five only about once in 1500 runs.
TEST_F(AnimControllerTest, IdleVariantsAreDrawnFromAllFive) {
    std::vector<bool> seen(5, false);
    for (int i = 0; i < 40; ++i) {
        seen[static_cast<size_t>(Make("Rider").AddComponent<AnimationController>().IdleVariant())] =
            true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 5);
}

TEST_F(AnimControllerTest, TurnsSetOneSideAndResetTheOther) {
    controller->SetTurnAnimation(SwipeDirection::Left);
    EXPECT_TRUE(Trigger(targets, "TurnLeft"));
    controller->SetTurnAnimation(SwipeDirection::Right);
    EXPECT_TRUE(Trigger(targets, "TurnRight"));
    EXPECT_FALSE(Trigger(targets, "TurnLeft"));
    // Up is no side, so both triggers must stay as the turn to the right left them.
    controller->SetTurnAnimation(SwipeDirection::Up);
    EXPECT_TRUE(Trigger(targets, "TurnRight"));
    EXPECT_FALSE(Trigger(targets, "TurnLeft"));
}

TEST_F(AnimControllerTest, StatesBlendTheBodyIKInAndOut) {
    engine::BipedIK& ik = *controller->bipedIK.Get();
    EXPECT_FLOAT_EQ(ik.Weight(), 0.0f);
    controller->SetAnimation(PlayerState::Ride, 0.0f, SwipeDirection::Undefined);
    // A quarter of a second in, the weight must be on its way and not there yet. After 31 frames,
    // one more than half a second, it must have arrived at exactly 1; Hit takes it back to 0 in
    // the same time.
    Frames(15);
    EXPECT_GT(ik.Weight(), 0.3f);
    EXPECT_LT(ik.Weight(), 1.0f);
    Frames(16);
    EXPECT_FLOAT_EQ(ik.Weight(), 1.0f);
    controller->SetAnimation(PlayerState::Hit, 0.0f, SwipeDirection::Undefined);
    Frames(31);
    EXPECT_FLOAT_EQ(ik.Weight(), 0.0f);
}

TEST_F(AnimControllerTest, RidingKeepsTheFeetOnThePedalsAsTheWheelTurns) {
    manager->StartLevel();
    player->OnInputStart({0, 0});
    engine::Transform& model = *player->rotatationTranform.Get()->Find("Model");
    engine::Transform& footL = *model.Find("Hips/ThighL/ShinL/FootL");
    engine::Transform& pedalL = *model.Find("Wheel/Hub/CrankL/PedalL");
    engine::Transform& footR = *model.Find("Hips/ThighR/ShinR/FootR");
    engine::Transform& pedalR = *model.Find("Wheel/Hub/CrankR/PedalR");
    // Gives the rider a second to get going and the IK time to reach full weight before the feet
    // are measured.
    Frames(60);
    // Taken relative to the model, so that riding forward does not pass for a turning wheel.
    const glm::vec3 pedalBefore = pedalL.Position() - model.Position();
    for (int frame = 0; frame < 20; ++frame) {
        world.Step();
        EXPECT_LT(glm::distance(footL.Position(), pedalL.Position()), 0.05f) << frame;
        EXPECT_LT(glm::distance(footR.Position(), pedalR.Position()), 0.05f) << frame;
    }
    EXPECT_GT(glm::distance(pedalL.Position() - model.Position(), pedalBefore), 0.05f)
        << "the wheel turns";
    EXPECT_EQ(body->CurrentStateName(0), "Ride");
}

class IKCharUpdaterTest : public TestWorld {
protected:
    IKCharUpdaterTest()
        : character(Make("Character")),
          goal(Make("Goal")),
          look(Make("Look")),
          animator(character.AddComponent<engine::Animator>()) {
        auto machine = std::make_shared<engine::AnimatorController>();
        engine::AnimatorLayer layer;
        // One state without transitions is the whole machine, so nothing in it competes with the
        // weights under test.
        engine::AnimatorState stand;
        stand.name = "Stand";
        layer.states.push_back(stand);
        machine->layers.push_back(layer);
        animator.SetController(machine);
        goal.GetTransform().SetPosition({1, 2, 3});
        look.GetTransform().SetPosition({0, 1, 5});
    }
    // Sets the updater up while the character is inactive, so that enabling it sees the finished
    // settings. Only the left hand gets a goal, which leaves the right hand to show that other
    // limbs are not touched. The look-at weight of 0.6 differs from 1 so that the tests can tell
    // which of the two was applied.
    IKCharUpdater& AddUpdater(bool smoothGoals, bool smoothLook) {
        character.SetActive(false);
        auto& updater = character.AddComponent<IKCharUpdater>();
        updater.animator = animator;
        updater.IKGoalsSettings.SmoothTransitions = smoothGoals;
        updater.LookAtSettings.SmoothTransitions = smoothLook;
        updater.leftHand.UpdateGoal = true;
        updater.leftHand.GoalObjectTransform = goal.GetTransform();
        updater.LookObj = look.GetTransform();
        updater.LookAtWeight = 0.6f;
        character.SetActive(true);
        return updater;
    }

    // Members are initialised in the order of declaration, and the animator is added to the
    // character, so the character has to stay above it.
    engine::SceneObject& character;
    engine::SceneObject& goal;
    engine::SceneObject& look;
    engine::Animator& animator;
};

TEST_F(IKCharUpdaterTest, WithoutSmoothingWeightsSnapAndLookAtGoesToOne) {
    IKCharUpdater& updater = AddUpdater(false, false);
    updater.SetIKActive(true);
    updater.SetLookAtActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(engine::IKGoal::LeftHand), 1.0f);
    EXPECT_EQ(animator.GetIKPosition(engine::IKGoal::LeftHand), glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(engine::IKGoal::RightHand), 0.0f)
        << "a goal not driven is left alone";
    EXPECT_FLOAT_EQ(animator.LookAtWeight(), 1.0f) << "1, not LookAtWeight";
    updater.SetIKActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(animator.GetIKPositionWeight(engine::IKGoal::LeftHand), 0.0f);
}

TEST_F(IKCharUpdaterTest, WithSmoothingGoalsRiseOverOneSecondAndLookAtApproachesItsWeight) {
    IKCharUpdater& updater = AddUpdater(true, true);
    updater.SetIKActive(true);
    updater.SetLookAtActive(true);
    Frames(30);
    // Half a second of a one-second rise; the tolerance of 0.02 is a little more than one frame's
    // step of 1/60.
    EXPECT_NEAR(updater.leftHand.PositionWeightCurrent(), 0.5f, 0.02f);
    Frames(31);
    EXPECT_FLOAT_EQ(updater.leftHand.PositionWeightCurrent(), 1.0f);
    EXPECT_FLOAT_EQ(animator.GetIKRotationWeight(engine::IKGoal::LeftHand), 1.0f);
    EXPECT_FLOAT_EQ(animator.LookAtWeight(), 0.6f);
    // The way down takes as long as the way up: from 1, 30 frames lead back to about 0.5.
    updater.SetIKActive(false);
    Frames(30);
    EXPECT_NEAR(updater.leftHand.PositionWeightCurrent(), 0.5f, 0.02f);
}

TEST_F(IKCharUpdaterTest, LookAtWithoutAnObjectStaysOffAndEnablingReadsTheSwitches) {
    IKCharUpdater& updater = AddUpdater(false, false);
    updater.LookObj = nullptr;
    updater.SetLookAtActive(true);
    EXPECT_FALSE(updater.IsLookAtActive());
    updater.SetLookAtActive(true, &look.GetTransform());
    EXPECT_TRUE(updater.IsLookAtActive());

    // Enabling sets both switches afresh: IK comes on through its setting, while the look-at,
    // active a moment ago and still with an object, goes off.
    character.SetActive(false);
    updater.IKGoalsSettings.IsActiveOnEnable = true;
    character.SetActive(true);
    EXPECT_TRUE(updater.IsIKActive());
    EXPECT_FALSE(updater.IsLookAtActive());
}

}  // namespace
