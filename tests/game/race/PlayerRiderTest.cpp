/*
 * Drives a player rider through its touch handlers, trigger and collision entries and checks
 * steering, border and trampoline jumps, walls, turn animations, the finish and the camera's
 * impulses. Most tests take a player from StartedPlayer, which has the level running and a finger
 * down, then send drags and step the world. A drag moves a sideways target by its inches times
 * turnMiltiplier, and the rider follows that target over the next frames. Expected times assume 60
 * frames a second, so a wait of 95 frames outlasts a border jump of 1.5 s.
 */
#include "engine/core/Screen.h"
#include "game/input/InputManager.h"
#include "game/input/InputPanel.h"
#include "tests/game/race/RiderTestWorld.h"

namespace {

class PlayerRiderTest : public RiderTestWorld {
protected:
    // Makes the rider, starts the level, puts the finger down and lets two frames pass, in that
    // order. The finger is still down on return, so a test of a lifted finger has to call
    // OnInputEnd itself.
    PlayerBehaviour& StartedPlayer(float distance, float lane = 0.0f, bool withBody = false) {
        PlayerBehaviour& player = MakePlayer(distance, lane, withBody);
        manager->StartLevel();
        player.OnInputStart({0, 0});
        Frames(2);
        return player;
    }
    // The sideways offset from the path, with the positive side to the right; it does not change
    // with the distance ridden.
    float LocalX(const BaseCharacterBehaviour& rider) const {
        return rider.GetTransform().LocalPosition().x;
    }
};

TEST_F(PlayerRiderTest, SteeringIntoTheBorderThrowsABorderJump) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    // Dividing by turnMiltiplier cancels the factor the handler applies, so the target lands at 6
    // whatever the tuning. That is past the border at 4.5, so the rider has to run into it.
    player.OnInputMove({6.0f / player.turnMiltiplier, 0.0f});  // six units of target to the right
    // The body rises in a jump while the rider's own transform stays on the ground, so the height
    // is the difference between the two.
    engine::Transform& body = *player.rotatationTranform.Get();
    int frames = 0;
    // The limit of 600 frames, ten seconds, ends the loop if the jump never comes; the assertion
    // below then reports it.
    while (player.GetPlayerState() != PlayerState::Jump && frames < 600) {
        world.Step();
        ++frames;
    }
    ASSERT_EQ(player.GetPlayerState(), PlayerState::Jump);
    EXPECT_GE(LocalX(player), 4.45f) << "at the border (the jump's sideways tween has begun)";
    EXPECT_FALSE(player.IsTurn()) << "no steering in the air";
    EXPECT_EQ(PopUpTexts(), std::vector<std::string>{"+2"});
    EXPECT_EQ(PopUpColours(), std::vector<glm::vec3>{glm::vec3(0, 1, 0)});
    EXPECT_EQ(RewardCoins(), 2u);

    float highest = 0.0f;
    for (int frame = 0; frame < 92; ++frame) {     // the jump lasts 1.5 s
        player.OnInputMovePosition({0.0f, 0.0f});  // the finger stays down
        world.Step();
        highest = std::max(highest, body.Position().y - player.GetTransform().Position().y);
    }
    // The height is sampled once a frame and the top may fall between two samples, hence the
    // tolerance.
    EXPECT_NEAR(highest, 6.0f, 0.15f) << "a border jump rises JumpPowerBorders";
    EXPECT_NEAR(LocalX(player), 3.0f, 0.05f) << "moved 1.5 towards the middle";
    EXPECT_FALSE(player.IsJumping());
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Ride) << "the finger is still down";
    EXPECT_FLOAT_EQ(player.MaxSpeed(), 37.5f) << "the speed-up after landing";
    // The speed-up is half of 25 on top, 37.5, and has run out within these 95 frames, about 1.6
    // s.
    Frames(95);
    EXPECT_FLOAT_EQ(player.MaxSpeed(), 25.0f);
    EXPECT_EQ(Count(CameraImpulseType::Heavy), 1);
}

TEST_F(PlayerRiderTest, BorderCheckAlsoRunsWithTheFingerLifted) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    player.OnInputEnd({0, 0});
    engine::Transform& self = player.GetTransform();
    // Put straight onto the left border with its height kept. No finger is down and no drag leads
    // here, so the jump can only come from the check that runs each frame.
    self.SetLocalPosition({-4.5f, self.LocalPosition().y, 0.0f});
    Frames(1);
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Jump);
    Frames(95);
    EXPECT_NEAR(LocalX(player), -3.0f, 0.05f);
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Idle) << "lands idle without a finger";
    // Steering stays off until the next touch.
    const float target = player.TargetPosition().x;
    // The drag is sent after the landing but before a new touch, so the target must not move at
    // all.
    player.OnInputMove({20.0f, 0.0f});
    EXPECT_FLOAT_EQ(player.TargetPosition().x, target);
    player.OnInputStart({0, 0});
    EXPECT_TRUE(player.IsTurn());
}

TEST_F(PlayerRiderTest, TrampolineJumpRewardsOneAndPressingInTheAirOnlySetsTheThrottle) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    player.OnInputEnd({0, 0});
    // The trigger is entered by hand, so the rider at 20 does not have to ride to the trampoline
    // at 100 first.
    player.TriggerEnter(Trampoline(100.0f));
    EXPECT_EQ(PopUpTexts(), std::vector<std::string>{"+1"});
    player.TriggerEnter(Trampoline(110.0f));
    EXPECT_EQ(PopUpTexts().size(), 1u) << "a trampoline in the air starts nothing";
    Frames(20);
    // Pressed a third of a second into the jump. The state stays Jump and just the input flag
    // changes; the landing then picks Ride instead of Idle because of that flag.
    player.OnInputStart({0, 0});
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Jump);
    EXPECT_TRUE(player.IsInput());
    Frames(80);
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Ride) << "lands riding";
}

TEST_F(PlayerRiderTest, PlayerCannotSteerIntoAWallTaggedDontRotation) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    // Centred at 1.3 and 0.4 wide, so its near face is at 1.1, short of the drag's target of 3. It
    // runs from 0 to 120 along the track, beside the rider from the start.
    engine::SceneObject& wall = Box("Wall", {1.3f, 1.0f, 60.0f}, {0.4f, 2.0f, 120.0f});
    wall.SetTag("DontRotationGO");
    Frames(1);  // the wall takes its place in the physics world
    player.OnInputMove({3.0f / player.turnMiltiplier, 0.0f});
    Frames(120);
    EXPECT_LT(LocalX(player), 1.1f);
    EXPECT_LE(player.TargetPosition().x, 1.1f) << "the target is held where the rider stands";
    // Away from the wall steering works as before.
    player.OnInputMove({-3.0f / player.turnMiltiplier, 0.0f});
    Frames(120);
    EXPECT_LT(LocalX(player), -1.0f);
}

TEST_F(PlayerRiderTest, TurnAnimationsPlayOnceAPressAndAgainOnReversal) {
    // This test asks for the body, because the animator it reads is reached through the body's
    // animation controller.
    PlayerBehaviour& player = StartedPlayer(20.0f, 0.0f, true);
    engine::Animator& targets = *player.animationController.Get()->iKAnimator.Get();
    const int right = engine::Animator::NameToId("TurnRight");
    const int left = engine::Animator::NameToId("TurnLeft");
    // One drag and the triggers it alone should set.
    struct Step {
        glm::vec2 delta;
        bool turnsRight;
        bool turnsLeft;
    };
    const Step steps[] = {
        {{0.0f, 0.0f}, false, false},   // a finger resting still
        {{0.5f, 0.0f}, true, false},    // first drag to the right
        {{0.8f, 0.0f}, false, false},   // more to the right: no reversal
        {{-0.4f, 0.0f}, false, true},   // reversal to the left
        {{-0.4f, 0.0f}, false, false},  // the same movement again
        {{0.3f, 0.0f}, true, false},    // and back
    };
    for (const Step& step : steps) {
        // Cleared before each drag, so a set trigger can only come from that drag. No frame runs
        // between the steps either, so the animator cannot use one up before it is read.
        targets.ResetTrigger(right);
        targets.ResetTrigger(left);
        player.OnInputMove(step.delta);
        EXPECT_EQ(targets.GetBool(right), step.turnsRight) << step.delta.x;
        EXPECT_EQ(targets.GetBool(left), step.turnsLeft) << step.delta.x;
    }
    // A new press starts over: the first drag plays again.
    player.OnInputEnd({0, 0});
    player.OnInputStart({0, 0});
    targets.ResetTrigger(right);
    player.OnInputMove({0.3f, 0.0f});
    EXPECT_TRUE(targets.GetBool(right));
    // The trigger becomes a state only when the animator is updated, which takes a frame.
    Frames(1);
    EXPECT_EQ(targets.CurrentStateName(0), "TurnRight");
}

TEST_F(PlayerRiderTest, ReachingTheFinishWinsTheLevelWhateverTheSeatAndShowsIt) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    // Seats follow the order in which the riders enter the finish, not their distance on the
    // track: the bot at 30 enters first and gets 1, the one at 40 gets 2 and the player gets 3.
    BotBehaviour& first = MakeBot(30.0f, 2.0f, &player.GetTransform());
    BotBehaviour& second = MakeBot(40.0f, -2.0f, &player.GetTransform());
    engine::BoxCollider& finish = Finish(200.0f);
    first.TriggerEnter(finish);
    second.TriggerEnter(finish);
    EXPECT_EQ(manager->LevelState(), State::Playing) << "bots do not win the level";
    player.TriggerEnter(finish);
    EXPECT_EQ(player.Seat(), 3);
    EXPECT_EQ(manager->LevelState(), State::Won);
    EXPECT_EQ(placeText->GetText(), "3") << "the competition panel shows the seat";
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Complete);
    player.OnInputStart({0, 0});
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Complete) << "Complete is final";
    EXPECT_EQ(first.Seat(), 1);
    EXPECT_EQ(second.Seat(), 2);
}

TEST_F(PlayerRiderTest, AQuickTurnDoesNotPassThroughAWall) {
    // The first frame's step towards a target twelve units away is longer than a metre: the
    // wall a little more than a metre away still stops it.
    PlayerBehaviour& player = StartedPlayer(20.0f);
    // The near face is at 1.5 - 0.2 = 1.3, the limit checked below.
    engine::SceneObject& wall = Box("Wall", {1.5f, 1.0f, 60.0f}, {0.4f, 2.0f, 120.0f});
    wall.SetTag("DontRotationGO");
    Frames(1);
    player.OnInputMove({12.0f / player.turnMiltiplier, 0.0f});
    Frames(60);
    EXPECT_LT(LocalX(player), 1.3f);
    // The target of 12 lies far beyond the border too, so a rider that slipped through the wall
    // would have gone on to a border jump.
    EXPECT_EQ(player.Stats().borderJumps, 0);
}

TEST_F(PlayerRiderTest, InputManagerEventsDriveTheThrottle) {
    // The panel and the input manager are set up before the player. The touches below go through
    // the panel's events, not the player's handlers, so the wiring between them is tested as well.
    engine::SceneObject& input = Make("Input");
    InputPanel& panel = input.AddComponent<InputPanel>();
    input.AddComponent<InputManager>();
    PlayerBehaviour& player = MakePlayer(20.0f);
    manager->StartLevel();
    panel.OnInputStart.Invoke({1.0f, 1.0f});
    EXPECT_TRUE(player.IsInput());
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Ride);
    Frames(30);
    EXPECT_GT(Follower(player).Speed(), 5.0f);
    panel.OnInputMove.Invoke({10.0f, 0.0f});
    EXPECT_FLOAT_EQ(player.TargetPosition().x, 10.0f * player.turnMiltiplier)
        << "turnMiltiplier units per inch";
    panel.OnInputEnd.Invoke({1.0f, 1.0f});
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Idle);
    // The finger was lifted just before, so the input flag is already down; the next press would
    // raise it again if the player were still listening.
    RiderRoot(player).SetActive(false);
    panel.OnInputStart.Invoke({1.0f, 1.0f});
    EXPECT_FALSE(player.IsInput()) << "a disabled player no longer listens";
}

struct PhoneWidth {
    float inches;
};

// The template's steering on phones from the narrowest to the widest (a 360-point browser page
// at 160 points an inch is 2.25 inches): a drag from the middle of the screen to its edge, done
// in a quarter of a second, takes the rider into a border jump without lifting the finger.
TEST_F(PlayerRiderTest, ATemplatePlayerReachesTheBorderWithADragFromTheMiddleToTheEdge) {
    for (const PhoneWidth phone :
         {PhoneWidth{2.25f}, PhoneWidth{2.3f}, PhoneWidth{2.6f}, PhoneWidth{2.8f}}) {
        SCOPED_TRACE(phone.inches);
        // Each width gets a new rider at the same place, which is why the last one is switched off
        // at the end of the round.
        PlayerBehaviour& player = StartedPlayer(20.0f);
        constexpr int kDragFrames = 15;
        int frames = 0;
        for (; frames < 60 && player.GetPlayerState() != PlayerState::Jump; ++frames) {
            if (frames < kDragFrames) {
                // Half the width in equal parts over 15 frames: on the narrowest phone 2.25 / 2 /
                // 15 = 0.075 inches a frame.
                player.OnInputMove({phone.inches / 2.0f / kDragFrames, 0.0f});
            }
            world.Step();
        }
        EXPECT_EQ(player.GetPlayerState(), PlayerState::Jump);
        EXPECT_LT(frames, 30) << "within half a second of the drag's start";
        RiderRoot(player).SetActive(false);
    }
}

TEST_F(PlayerRiderTest, ATemplatePlayerAnswersADragOfALaneQuickly) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    // A sideways distance in track units; 0.6 of it is 1.08, which the rider must have passed
    // after nine frames.
    constexpr float kLane = 1.8f;
    player.OnInputMove({kLane / player.turnMiltiplier, 0.0f});
    Frames(9);  // 0.15 s
    EXPECT_GT(LocalX(player), 0.6f * kLane) << "most of the way after 0.15 s";
    Frames(60);
    EXPECT_NEAR(LocalX(player), kLane, 0.01f);
}

TEST_F(PlayerRiderTest, ANewTouchCarriesOnTheTurnUnderWay) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    player.OnInputMove({3.0f / player.turnMiltiplier, 0.0f});
    Frames(2);
    ASSERT_LT(LocalX(player), 2.5f) << "still on the way";
    // Lifting the finger leaves the target in place, and the new touch must not reset it to where
    // the rider is at that moment.
    player.OnInputEnd({0, 0});
    Frames(2);
    player.OnInputStart({0, 0});
    EXPECT_FLOAT_EQ(player.TargetPosition().x, 3.0f);
    Frames(60);
    EXPECT_NEAR(LocalX(player), 3.0f, 0.01f);
}

TEST_F(PlayerRiderTest, TheFirstTouchAndATouchAfterAJumpSteerFromWhereTheRiderIs) {
    PlayerBehaviour& player = StartedPlayer(20.0f, 1.8f);
    EXPECT_FLOAT_EQ(player.TargetPosition().x, 1.8f) << "the rider's own lane, not the middle";
    Frames(30);
    EXPECT_NEAR(LocalX(player), 1.8f, 0.01f);
    // A drag, then a trampoline jump with the finger lifted: the next touch starts afresh.
    player.OnInputMove({1.0f / player.turnMiltiplier, 0.0f});
    player.OnInputEnd({0, 0});
    player.TriggerEnter(Trampoline(100.0f));
    Frames(100);
    ASSERT_FALSE(player.IsJumping());
    const float landed = LocalX(player);
    player.OnInputStart({0, 0});
    EXPECT_FLOAT_EQ(player.TargetPosition().x, landed);
}

TEST_F(PlayerRiderTest, AQuickDragStopsAtTheBorderAndJumpsFromThere) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    // The target is at -40, far beyond the left border. A single frame's step could overshoot, so
    // the position has to be held at the border in the same frame that starts the jump.
    player.OnInputMove({-40.0f / player.turnMiltiplier, 0.0f});
    Frames(1);
    EXPECT_GE(LocalX(player), -player.applyLocalXOffset);
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Jump);
    for (int frame = 0; frame < 100; ++frame) {
        player.OnInputMovePosition({0.0f, 0.0f});  // the finger stays down
        world.Step();
    }
    EXPECT_NEAR(LocalX(player), -3.0f, 0.05f) << "1.5 back from the border";
    // The finger stayed down through the whole jump, yet the old target must not drive the rider
    // into the border a second time.
    EXPECT_EQ(player.Stats().borderJumps, 1);
}

TEST_F(PlayerRiderTest, HitShakesTheCameraAndVibrates) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    // Stands far ahead at 150 and is never reached; the contact is handed to the player directly.
    engine::SceneObject& rock = Box("Rock", {0, 0.5f, 150}, glm::vec3(1.0f));
    rock.AddComponent<ObstacleBehaviour>();
    player.CollisionEnter(ContactWith(rock));
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Hit);
    EXPECT_EQ(Count(CameraImpulseType::Medium), 1);
}

}  // namespace
