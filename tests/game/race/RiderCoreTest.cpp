/*
 * Checks what riders do apart from steering: speed tweens, knock-backs, the recent pace,
 * speed-ups, jumps, the finish, following the ground, leaning and pushing neighbours apart. The
 * tests place riders along the path, call the input, trigger and collision entries directly and
 * then step the world, reading the speed and distance from the rider's spline follower. Several
 * tests switch a rider off before they make the next, so that riders from earlier cases stay out
 * of the way. Frame counts stand for time at 60 frames a second.
 */
#include "tests/game/race/RiderTestWorld.h"

#include <cmath>

namespace {

class RiderCoreTest : public RiderTestWorld {};

// Frames until the follower's speed first equals target exactly (the tween's last value).
int FramesUntilSpeed(RiderTestWorld& test, engine::World& world, engine::SplineFollower& follower,
                     float target) {
    (void)test;
    // Gives up after ten seconds. The -1 then becomes a small negative time that no expected
    // duration matches, so the caller's check fails.
    for (int frame = 1; frame <= 600; ++frame) {
        world.Step();
        if (follower.Speed() == target) {
            return frame;
        }
    }
    return -1;
}

TEST_F(RiderCoreTest, SpeedTweensTakeTheirShareOfTheFullRangeTime) {
    // A starting speed, the direction of the throttle and the time the tween should take from
    // there.
    struct Case {
        float from;
        bool press;  // throttle on: up to 25; off: down to 0
        float seconds;
    };
    // The whole range of 25 takes 2 s up and 4 s down, and a part of it takes its share: from 10
    // up (25 - 10) / 25 * 2 = 1.2 s, from 10 down 10 / 25 * 4 = 1.6 s.
    const Case cases[] = {
        {0.0f, true, 2.0f}, {10.0f, true, 1.2f}, {25.0f, false, 4.0f}, {10.0f, false, 1.6f}};
    float distance = 10.0f;
    for (const Case& c : cases) {
        PlayerBehaviour& player = MakePlayer(distance);
        distance += 60.0f;
        engine::SplineFollower& follower = Follower(player);
        follower.SetSpeed(c.from);
        if (c.press) {
            player.OnInputStart({0, 0});
        } else {
            player.OnInputStart({0, 0});
            // The press is there so that the release has something to end. The speed is set again
            // after it, so the way down starts exactly from the case's value.
            follower.SetSpeed(c.from);
            player.OnInputEnd({0, 0});
        }
        const int frames = FramesUntilSpeed(*this, world, follower, c.press ? 25.0f : 0.0f);
        // One and a half frames of tolerance, since the end can only be seen on a whole frame.
        EXPECT_NEAR(frames / 60.0f, c.seconds, 1.5f / 60.0f)
            << "from " << c.from << (c.press ? " up" : " down");
        RiderRoot(player).SetActive(false);
    }
}

TEST_F(RiderCoreTest, KnockBackIsAStepPerFrameSoItsDistanceFollowsTheFrameRate) {
    // A frame time and how far back the knock-back should carry the rider at that rate.
    struct Case {
        float frameTime;
        float expectedBack;
    };
    // The obstacle pushes for 0.5 s by 0.1 a frame: 30 frames of 1/60 s make 3.0, but 15 frames of
    // 1/30 s only 1.5.
    const Case cases[] = {{1.0f / 60.0f, 3.0f}, {1.0f / 30.0f, 1.5f}};
    for (const Case& c : cases) {
        PlayerBehaviour& player = MakePlayer(100.0f);
        engine::SceneObject& rock = Box("Rock", {0, 0.5f, 150}, glm::vec3(1.0f));
        rock.AddComponent<ObstacleBehaviour>();  // 0.5 s, 0.1 per frame
        engine::SplineFollower& follower = Follower(player);
        player.CollisionEnter(ContactWith(rock));
        EXPECT_EQ(player.GetPlayerState(), PlayerState::Hit);
        EXPECT_FALSE(rock.ActiveItself()) << "the obstacle goes at the hit";
        // 40 steps outlast the half second at both frame times: 0.67 s and 1.33 s.
        for (int i = 0; i < 40; ++i) {
            world.Step(c.frameTime);
        }
        // The tolerance is just over one step of 0.1, so one frame more or less at the end is
        // accepted.
        EXPECT_NEAR(100.0f - follower.Distance(), c.expectedBack, 0.11f)
            << "frame time " << c.frameTime;
        EXPECT_EQ(player.GetPlayerState(), PlayerState::Idle) << "no finger: it ends idle";
        RiderRoot(player).SetActive(false);
    }
}

TEST_F(RiderCoreTest, TouchDuringAKnockBackRidesOnAndTheKnockBackEndsInRide) {
    PlayerBehaviour& player = MakePlayer(100.0f);
    engine::SceneObject& rock = Box("Rock", {0, 0.5f, 150}, glm::vec3(1.0f));
    rock.AddComponent<ObstacleBehaviour>();
    player.CollisionEnter(ContactWith(rock));
    // Five frames are well inside the half second of the knock-back, so the touch comes while it
    // is still running.
    Frames(5);
    player.OnInputStart({0, 0});
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Ride);
    // The knock-back's time runs out in these frames. Its end must see the finger and leave Ride
    // alone instead of writing Idle.
    Frames(40);
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Ride);
    EXPECT_GT(Follower(player).Speed(), 0.0f);
}

// The recent pace is how fast the rider came along the path lately: the average since its start
// at first, then over the last few seconds, so a long stop brings it down whatever came before.
TEST_F(RiderCoreTest, TheRecentPaceFollowsTheRideAndFallsWhileTheRiderStands) {
    PlayerBehaviour& player = MakePlayer(10.0f);
    engine::SplineFollower& follower = Follower(player);
    player.OnInputStart({0, 0});
    Frames(240);  // 0 to 25 in 2 s, then 2 s at the top speed
    // 240 frames are 4 s, and the ride began at distance 10.
    const float sinceStart = (follower.Distance() - 10.0f) / 4.0f;
    EXPECT_NEAR(player.RecentPace(), sinceStart, 0.5f) << "the average since the start";
    EXPECT_LT(player.RecentPace(), 25.0f);
    // Long enough for the slow start to drop out of the stretch that is averaged.
    Frames(600);
    EXPECT_NEAR(player.RecentPace(), 25.0f, 1.0f) << "ten seconds at the top speed";
    player.OnInputEnd({0, 0});  // rolls out in 4 s and stands
    // 15 s: about 4 s of rolling out and 11 s of standing, which must bring the pace below 25 *
    // 0.2 = 5.
    Frames(900);
    EXPECT_FLOAT_EQ(follower.Speed(), 0.0f);
    EXPECT_LT(player.RecentPace(), 25.0f * 0.2f) << "most of the last seconds stood";
}

TEST_F(RiderCoreTest, OverlappingSpeedUpsRestoreTheirSavedTopSpeedsLastInFirstOut) {
    PlayerBehaviour& player = MakePlayer(50.0f);
    player.OnInputStart({0, 0});
    // The first zone lasts 1 s and the second 2 s, so the one entered first also ends first, while
    // the other is still running.
    engine::SceneObject& first = Box("ZoneA", {0, 0.5f, 300}, glm::vec3(1.0f));
    first.AddComponent<SpeedUpZoneBehaviour>().effectDuration = 1.0f;
    engine::SceneObject& second = Box("ZoneB", {0, 0.5f, 320}, glm::vec3(1.0f));
    second.AddComponent<SpeedUpZoneBehaviour>().effectDuration = 2.0f;

    player.CollisionEnter(ContactWith(first));
    EXPECT_FLOAT_EQ(player.MaxSpeed(), 37.5f);
    Frames(30);
    player.CollisionEnter(ContactWith(second));
    // The factor applies to the raised speed: 25 * 1.5 = 37.5 with 25 saved, then 37.5 * 1.5 =
    // 56.25 with 37.5 saved.
    EXPECT_FLOAT_EQ(player.MaxSpeed(), 56.25f);
    Frames(35);  // the first ends: it restores what the last push saved
    EXPECT_FLOAT_EQ(player.MaxSpeed(), 37.5f);
    // The second effect ends 120 frames after its start at frame 30, and this wait runs to frame
    // 185. It takes the last saved value, 25, so the top speed is back at its start although the
    // two ended out of order.
    Frames(120);
    EXPECT_FLOAT_EQ(player.MaxSpeed(), 25.0f);
    EXPECT_TRUE(player.SpeedUps().empty());
}

TEST_F(RiderCoreTest, AZoneLeftAtItsDefaultsRaisesTheTopSpeedByHalfForThreeSeconds) {
    PlayerBehaviour& player = MakePlayer(50.0f);
    player.OnInputStart({0, 0});
    engine::SceneObject& zone = Box("Zone", {0, 0.5f, 300}, glm::vec3(1.0f));
    zone.AddComponent<SpeedUpZoneBehaviour>();
    player.CollisionEnter(ContactWith(zone));
    EXPECT_FLOAT_EQ(player.MaxSpeed(), 37.5f);
    Frames(174);  // 2.9 s
    EXPECT_FLOAT_EQ(player.MaxSpeed(), 37.5f);
    // 186 frames altogether, 3.1 s, just past the end of the effect.
    Frames(12);
    EXPECT_FLOAT_EQ(player.MaxSpeed(), 25.0f);
}

TEST_F(RiderCoreTest, TrampolineDuringAJumpEndsTheNewJumpAtOnceAndTheFirstGoesOn) {
    PlayerBehaviour& player = MakePlayer(30.0f);
    BotBehaviour& bot = MakeBot(40.0f, 1.0f, &player.GetTransform());
    manager->StartLevel();
    Frames(2);
    engine::BoxCollider& trampoline = Trampoline(200.0f);
    bot.TriggerEnter(trampoline);
    EXPECT_EQ(bot.GetPlayerState(), PlayerState::Jump);
    EXPECT_TRUE(bot.IsJumping());
    Frames(30);
    // The state and the flight are kept apart: the second trampoline puts the state back to Ride
    // while the body is still in the air from the first.
    bot.TriggerEnter(trampoline);
    EXPECT_EQ(bot.GetPlayerState(), PlayerState::Ride) << "the second jump ended at once";
    EXPECT_TRUE(bot.IsJumping()) << "the first jump goes on";
    // With the 30 frames before, 100 frames since the take-off, enough for the first jump to land.
    Frames(70);
    EXPECT_FALSE(bot.IsJumping());
    EXPECT_EQ(bot.GetPlayerState(), PlayerState::Ride);
}

TEST_F(RiderCoreTest, JumpArcRisesByTheJumpPowerAndLandsOnTheRider) {
    PlayerBehaviour& player = MakePlayer(30.0f);
    player.OnInputStart({0, 0});
    Frames(10);
    player.TriggerEnter(Trampoline(200.0f));
    // Fetched before the jump is over and measured against the rider's own transform, which does
    // not rise with it.
    engine::Transform& body = *player.rotatationTranform.Get();
    float highest = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        world.Step();
        highest = std::max(highest, body.Position().y - player.GetTransform().Position().y);
    }
    EXPECT_NEAR(highest, 3.0f, 0.1f);  // JumpPower
    EXPECT_FALSE(player.IsJumping());
    EXPECT_EQ(&*body.Parent(), &player.GetTransform()) << "the body is back under the rider";
    EXPECT_EQ(Count(CameraImpulseType::Heavy), 1) << "landing shakes the camera";
}

TEST_F(RiderCoreTest, FinishDuringAJumpKeepsCompleteAndStillRunsTheLandingCallback) {
    PlayerBehaviour& player = MakePlayer(30.0f);
    player.OnInputStart({0, 0});
    manager->StartLevel();
    Frames(10);
    player.TriggerEnter(Trampoline(200.0f));
    // A third of a second into the jump, so the finish is entered in the air.
    Frames(20);
    player.TriggerEnter(Finish(300.0f));
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Complete);
    EXPECT_EQ(player.Seat(), 1);
    EXPECT_FLOAT_EQ(player.FinishAbsolutePosition(), 280.0f);
    // The jump lands within this wait. Its callback still has to run for the camera's sake, but
    // the state it writes must not replace Complete.
    Frames(90);
    EXPECT_FALSE(player.IsJumping());
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Complete) << "the landing's write is ignored";
    EXPECT_EQ(Count(CameraImpulseType::Heavy), 1) << "the landing callback ran";
    EXPECT_EQ(Follower(player).Speed(), 0.0f) << "the paused speed tween changes nothing";
}

TEST_F(RiderCoreTest, RidersKeepToTheGroundAndLeanWithSpeed) {
    // The top is at 0.5 + 0.5 = 1 and the box covers 115 to 145 along the track, so the rider
    // starts ten units before it on the lower ground.
    engine::SceneObject& ramp = Box("Raised", {0, -0.5f + 1.0f, 130.0f}, {40.0f, 1.0f, 30.0f});
    // Puts the box on the ground layer, so that the rider stands on it and does not treat it as
    // something else.
    ramp.SetLayer(RaceLayers::kGround);
    PlayerBehaviour& player = MakePlayer(105.0f);
    Frames(2);
    EXPECT_NEAR(player.GetTransform().Position().y, 0.25f, 1e-3f);
    player.OnInputStart({0, 0});
    Frames(90);
    // The rider keeps 0.25 above the ground under it, so ground raised by 1 gives 1.25.
    EXPECT_NEAR(player.GetTransform().Position().y, 1.25f, 1e-3f) << "on the raised ground";
    // The lean was taken from the speed before this frame's tween step.
    EXPECT_NEAR(player.TargetLocalRotation().x, player.CurrentSpeed() / 2.0f, 0.3f);
    EXPECT_GT(player.TargetLocalRotation().x, 5.0f);
    // On the path itself (local x 0) the sideways lean takes the positive angle: zero here.
    EXPECT_GE(player.TargetLocalRotation().z, 0.0f);
}

TEST_F(RiderCoreTest, RiderOffThePathLeansTowardsIt) {
    PlayerBehaviour& right = MakePlayer(50.0f, 3.0f);
    PlayerBehaviour& left = MakePlayer(80.0f, -3.0f);
    Frames(2);
    // The angle towards a point 13.5 units away at the rider's sideways offset, in degrees: atan(3
    // / 13.5) is about 12.5. It is positive on the right side and negative on the left.
    const float expected = std::atan(3.0f / 13.5f) * 180.0f / 3.14159265f;
    EXPECT_NEAR(right.TargetLocalRotation().z, expected, 0.05f);
    EXPECT_NEAR(left.TargetLocalRotation().z, -expected, 0.05f);
}

TEST_F(RiderCoreTest, NeighboursWithinReachPushEachOtherApart) {
    RiderSetup setup = RiderSetupAt(60.0f, 0.3f);
    // A short delay gives both riders several checks within the first second.
    setup.neighbourCheckDelay = 0.1f;
    PlayerBehaviour& player = *CreatePlayerRider(world, nullptr, setup);
    // The same setup is used again with the other lane, so the riders start side by side, 0.3 +
    // 0.3 = 0.6 apart.
    setup.lane = -0.3f;
    BotBehaviour& bot = *CreateBotRider(world, nullptr, setup, &player.GetTransform());
    Frames(60);
    // Whichever check comes first pushes its rider a unit away; then they are out of reach.
    const float gap =
        player.GetTransform().LocalPosition().x - bot.GetTransform().LocalPosition().x;
    // One push of a unit on top of 0.6. Had both riders pushed, the gap would be 2.6.
    EXPECT_NEAR(gap, 1.6f, 0.05f);
    // Another second with more checks: the riders are out of reach, so the gap must not grow any
    // further.
    Frames(60);
    EXPECT_NEAR(player.GetTransform().LocalPosition().x - bot.GetTransform().LocalPosition().x, gap,
                1e-4f);
}

}  // namespace
