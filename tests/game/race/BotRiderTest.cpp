#include "tests/game/race/RiderTestWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

class BotRiderTest : public RiderTestWorld {
protected:
    // Something between the camera and a bot ahead of the player.
    void Occluder(float at) { Box("Billboard", {0.0f, 2.0f, at}, {12.0f, 4.0f, 0.5f}); }
};

TEST_F(BotRiderTest, BotsFarBehindThePlayerCatchUpFaster) {
    struct Case {
        float behind;
        float lane;
        float expectedTop;
    };
    const Case cases[] = {
        {6.0f, 0.0f, 30.0f},  // more than 5 units behind: speedUpSpeed
        {5.0f, 0.0f, 25.0f},  // 5 or less: the normal top speed
        {2.0f, 0.0f, 25.0f},
        {0.0f, 2.0f, 25.0f},  // side by side
    };
    float distance = 20.0f;
    for (const Case& c : cases) {
        PlayerBehaviour& player = MakePlayer(distance + c.behind);
        BotBehaviour& bot = MakeBot(distance, c.lane, &player.GetTransform());
        // The cases are 60 units apart, far more than the 6 units at most between a bot and its
        // player.
        distance += 60.0f;
        bot.SetPlayerState(PlayerState::Ride);
        Frames(1);
        // The limit itself counts as near: exactly 5 units behind still gives 25, while 6 units
        // give 30.
        EXPECT_FLOAT_EQ(bot.MaxSpeed(), c.expectedTop) << c.behind << " behind";
        EXPECT_TRUE(bot.IsInput());
        RiderRoot(player).SetActive(false);
        RiderRoot(bot).SetActive(false);
    }
}

TEST_F(BotRiderTest, BotsAheadRideAtHalfSpeedAndLetGoWhenHiddenAndFar) {
    struct Case {
        float ahead;
        bool hidden;
        bool throttle;
        PlayerState state;
    };
    const Case cases[] = {
        {20.0f, false, true, PlayerState::Ride},  // seen directly by the camera
        {20.0f, true, false, PlayerState::Idle},  // hidden and beyond minDistanceToStop
        {10.0f, true, true, PlayerState::Ride},   // hidden but close
    };
    float distance = 40.0f;
    for (const Case& c : cases) {
        PlayerBehaviour& player = MakePlayer(distance);
        PlaceCamera(distance);
        BotBehaviour& bot = MakeBot(distance + c.ahead, 0.0f, &player.GetTransform());
        if (c.hidden) {
            // The billboard stands 5 units before the bot, so between it and the player. In the
            // second case the player is at 120, the bot at 140 and the billboard at 135.
            Occluder(distance + c.ahead - 5.0f);
        }
        Frames(1);  // colliders into the physics world
        bot.SetPlayerState(PlayerState::Ride);
        // Starting from rest keeps the gap close to the case's value until the decision is read
        // two frames later.
        Follower(bot).SetSpeed(0.0f);
        Frames(2);
        // 12.5 is half of the normal 25. It applies to every bot ahead here, seen or hidden; only
        // the throttle and the state differ.
        EXPECT_FLOAT_EQ(bot.MaxSpeed(), 12.5f) << c.ahead << (c.hidden ? " hidden" : " seen");
        EXPECT_EQ(bot.IsInput(), c.throttle) << c.ahead << (c.hidden ? " hidden" : " seen");
        EXPECT_EQ(bot.GetPlayerState(), c.state);
        RiderRoot(player).SetActive(false);
        RiderRoot(bot).SetActive(false);
        distance += 80.0f;
    }
}

TEST_F(BotRiderTest, HiddenBotFarAheadSlowsDownAndStopsWandering) {
    PlayerBehaviour& player = MakePlayer(40.0f);
    PlaceCamera(40.0f);
    BotBehaviour& bot = MakeBot(70.0f, 1.0f, &player.GetTransform());
    Occluder(62.0f);
    Frames(1);
    bot.SetPlayerState(PlayerState::Ride);
    // Starts fast and off the throttle, so the speed has something to lose: it must drop in each
    // of the three seconds and end below 2.
    Follower(bot).SetSpeed(20.0f);
    Frames(2);
    ASSERT_FALSE(bot.IsInput());
    // Kept for the comparison three seconds later. A riding bot picks a new target every 2 s, so
    // an unchanged value shows that the wandering has paused.
    const float target = bot.CurrentTargetLocalX();
    float previous = Follower(bot).Speed();
    for (int second = 0; second < 3; ++second) {
        Frames(60);
        EXPECT_LT(Follower(bot).Speed(), previous) << "slowing towards MinSpeed";
        previous = Follower(bot).Speed();
    }
    EXPECT_LT(previous, 2.0f);
    EXPECT_FLOAT_EQ(bot.CurrentTargetLocalX(), target) << "no new sideways target off throttle";
}

TEST_F(BotRiderTest, NextDecisionReplacesASpeedUpZonesTopSpeed) {
    PlayerBehaviour& player = MakePlayer(30.0f);
    BotBehaviour& bot = MakeBot(28.0f, 2.0f, &player.GetTransform());
    bot.SetPlayerState(PlayerState::Ride);
    Frames(1);
    engine::SceneObject& zone = Box("Zone", {2.0f, 0.5f, 200.0f}, glm::vec3(1.0f));
    zone.AddComponent<SpeedUpZoneBehaviour>();
    // The contact is handed in directly, as the zone lies at 200, far ahead of the bot. It raises
    // the top speed to 1.5 times 25, and the next frame's decision writes 25 over it, since the
    // bot is only 2 units behind.
    bot.CollisionEnter(ContactWith(zone));
    EXPECT_FLOAT_EQ(bot.MaxSpeed(), 37.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(bot.MaxSpeed(), 25.0f);
}

TEST_F(BotRiderTest, BotsWanderWithinTheLaneRangeAndNeverJumpAtItsBorder) {
    PlayerBehaviour& player = MakePlayer(30.0f);
    BotBehaviour& bot = MakeBot(30.0f, 0.0f, &player.GetTransform());
    manager->StartLevel();
    int changes = 0;
    float last = bot.CurrentTargetLocalX();
    // 600 frames are 10 s. One target every 2 s makes five changes, or four when the last one
    // falls just outside the loop.
    for (int frame = 0; frame < 600; ++frame) {
        world.Step();
        ASSERT_NE(bot.GetPlayerState(), PlayerState::Jump);
        // 4.5 is the offset at which a player is thrown into a border jump. A bot may get as far
        // as that but not beyond, and must not jump.
        ASSERT_LE(std::abs(bot.GetTransform().LocalPosition().x), 4.5f);
        if (bot.CurrentTargetLocalX() != last) {
            ++changes;
            last = bot.CurrentTargetLocalX();
            EXPECT_LE(std::abs(last), 4.5f);
        }
    }
    EXPECT_GE(changes, 4) << "a new target every 2 s";
    EXPECT_LE(changes, 5);
}

TEST_F(BotRiderTest, BotStartsRidingWithTheLevelAndFinishesWithoutWinning) {
    PlayerBehaviour& player = MakePlayer(10.0f);
    BotBehaviour& bot = MakeBot(30.0f, 1.0f, &player.GetTransform());
    EXPECT_EQ(bot.GetPlayerState(), PlayerState::WaitForStart);
    Frames(5);
    EXPECT_EQ(Follower(bot).Speed(), 0.0f);
    // Starting the level is enough to set the bot riding; no call to the bot itself is made.
    manager->StartLevel();
    EXPECT_EQ(bot.GetPlayerState(), PlayerState::Ride);
    Frames(30);
    EXPECT_GT(Follower(bot).Speed(), 0.0f);
    bot.TriggerEnter(Finish(200.0f));
    EXPECT_EQ(bot.GetPlayerState(), PlayerState::Complete);
    EXPECT_EQ(bot.Seat(), 1);
    EXPECT_FALSE(bot.IsInput());
    EXPECT_EQ(manager->LevelState(), State::Playing);
    // The bot decides anew while the frames run, so this makes sure that no later decision takes
    // it out of Complete.
    Frames(10);
    EXPECT_EQ(bot.GetPlayerState(), PlayerState::Complete);
    EXPECT_TRUE(shakeEvents.empty()) << "bots shake nothing";
    EXPECT_TRUE(PopUpTexts().empty()) << "and get no rewards";
}

TEST_F(BotRiderTest, PushedBotMovesByTheForceWithinTheLaneRange) {
    PlayerBehaviour& player = MakePlayer(10.0f);
    BotBehaviour& bot = MakeBot(30.0f, 4.0f, &player.GetTransform());
    bot.DoPunch(SwipeDirection::Left, 1.0f);  // from the left: to the right, up to the border
    Frames(40);
    EXPECT_FLOAT_EQ(bot.GetTransform().LocalPosition().x, 4.5f);
    // The second push starts from where the first one really ended: 4.5 minus 1 is 3.5. Had the
    // unclamped 5 been remembered, the bot would end at 4.
    bot.DoPunch(SwipeDirection::Right, 1.0f);
    Frames(40);
    EXPECT_FLOAT_EQ(bot.GetTransform().LocalPosition().x, 3.5f);
}

// A level may widen the spans in which the field is kept close: catch-up only beyond its
// distance behind, easing only beyond its distance ahead, to the share it names.
TEST_F(BotRiderTest, BotsCatchUpAndEaseOnlyBeyondTheirDistances) {
    struct Case {
        float ahead;  // of the player; less than 0: behind
        float expectedTop;
    };
    const Case cases[] = {
        {-15.0f, 25.0f},  // behind, but within the catch-up distance: its own pace
        {-25.0f, 30.0f},  // farther behind: speedUpSpeed
        {20.0f, 25.0f},   // ahead, within the easing distance: its own pace
        {40.0f, 22.5f},   // farther ahead, seen by the camera: eased to 0.9
    };
    float distance = 40.0f;
    for (const Case& c : cases) {
        PlayerBehaviour& player = MakePlayer(distance);
        PlaceCamera(distance);
        BotBehaviour& bot = MakeBot(distance + c.ahead, 0.0f, &player.GetTransform());
        bot.catchUpDistance = 20.0f;
        bot.aheadEaseDistance = 30.0f;
        bot.aheadSpeedFactor = 0.9f;
        Frames(1);
        bot.SetPlayerState(PlayerState::Ride);
        Frames(2);
        EXPECT_FLOAT_EQ(bot.MaxSpeed(), c.expectedTop) << c.ahead << " ahead";
        EXPECT_TRUE(bot.IsInput()) << c.ahead << " ahead";
        RiderRoot(player).SetActive(false);
        RiderRoot(bot).SetActive(false);
        distance += 90.0f;
    }
}

// Easing is never parking: a bot that lets go of the throttle rolls on at its minimum speed.
TEST_F(BotRiderTest, AHiddenBotFarAheadRollsOnAtItsMinimumSpeed) {
    PlayerBehaviour& player = MakePlayer(40.0f);
    PlaceCamera(40.0f);
    RiderSetup setup = RiderSetupAt(70.0f, 1.0f);
    setup.transportSettings->MinSpeed = 8.0f;
    BotBehaviour& bot = *CreateBotRider(world, nullptr, setup, &player.GetTransform());
    Box("Hoarding", {0.0f, 2.0f, 130.0f}, {12.0f, 4.0f, 140.0f});  // hides the road ahead
    Frames(1);
    bot.SetPlayerState(PlayerState::Ride);
    Follower(bot).SetSpeed(20.0f);
    Frames(2);
    ASSERT_FALSE(bot.IsInput());
    float slowest = Follower(bot).Speed();
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1);
        slowest = std::min(slowest, Follower(bot).Speed());
    }
    EXPECT_FALSE(bot.IsInput());
    EXPECT_LT(Follower(bot).Speed(), 10.0f) << "it eased off";
    EXPECT_GE(slowest, 8.0f - 1e-3f) << "but never below its minimum speed";
    EXPECT_DOUBLE_EQ(bot.Stats().standingTime, 0.0) << "a fifth of 25 is 5: it never stood";
}

// A bot that weighs many sideways targets takes the one clear of the row ahead; the free lane
// moves from case to case.
TEST_F(BotRiderTest, ABotThatLooksAheadPicksTheFreeLaneOfTheRowAhead) {
    const float lanes[] = {-3.6f, -1.8f, 0.0f, 1.8f, 3.6f};
    float distance = 20.0f;
    for (const float free : {-3.6f, 0.0f, 3.6f, 1.8f}) {
        PlayerBehaviour& player = MakePlayer(distance);
        BotBehaviour& bot = MakeBot(distance, 0.0f, &player.GetTransform());
        bot.lookAheadChoices = 80;
        bot.lookAheadDistance = 75.0f;
        bot.aheadEaseDistance = 1000.0f;  // rides on ahead of the player, who stands
        std::vector<engine::SceneObject*> row;
        for (const float lane : lanes) {
            if (lane != free) {
                row.push_back(&Box("Post", {lane, 0.9f, distance + 60.0f}, glm::vec3(1.6f)));
                row.back()->AddComponent<ObstacleBehaviour>();
            }
        }
        bot.SetPlayerState(PlayerState::Ride);
        const float before = bot.CurrentTargetLocalX();
        for (int frame = 0; frame < 150 && bot.CurrentTargetLocalX() == before; ++frame) {
            Frames(1);
        }
        ASSERT_NE(bot.CurrentTargetLocalX(), before) << "a choice within the delay";
        EXPECT_NEAR(bot.CurrentTargetLocalX(), free, 0.31f) << "free lane " << free;
        RiderRoot(player).SetActive(false);
        RiderRoot(bot).SetActive(false);
        for (engine::SceneObject* post : row) {
            post->SetActive(false);
        }
        distance += 90.0f;
    }
}

// Knocked back in front of an obstacle, a bot picks its way anew as soon as it rides again,
// however long its delay between two choices: it does not ride into the same post again.
TEST_F(BotRiderTest, AKnockedBackBotPicksItsWayAnew) {
    PlayerBehaviour& player = MakePlayer(30.0f);
    BotBehaviour& bot = MakeBot(30.0f, 0.0f, &player.GetTransform());
    bot.changeDirectionDelay = 100.0f;
    manager->StartLevel();
    Frames(200);  // the first choice, within the random first delay
    const float target = bot.CurrentTargetLocalX();
    Frames(60);
    ASSERT_FLOAT_EQ(bot.CurrentTargetLocalX(), target) << "no new choice for 100 s";
    engine::SceneObject& post = Box("Post", {0.0f, 0.9f, 200.0f}, glm::vec3(1.6f));
    auto& obstacle = post.AddComponent<ObstacleBehaviour>();
    bot.CollisionEnter(ContactWith(post));
    EXPECT_EQ(bot.GetPlayerState(), PlayerState::Hit);
    Frames(static_cast<int>(obstacle.DowngradeSpeedEffectDuration() * 60.0f) + 5);
    EXPECT_NE(bot.CurrentTargetLocalX(), target);
}

}  // namespace

// A rider of the test world riding on at a steady pace from where it stands.
class PaceFollowingBotTest : public BotRiderTest {
protected:
    PlayerBehaviour& PlayerRidingAt(float distance, float pace) {
        RiderSetup setup = RiderSetupAt(distance, 0.0f);
        setup.transportSettings->MaxSpeed = pace;
        PlayerBehaviour& player = *CreatePlayerRider(world, nullptr, setup);
        Follower(player).SetSpeed(pace);
        player.OnInputStart({0.0f, 0.0f});
        return player;
    }
    BotBehaviour& PaceFollowingBot(float distance, PlayerBehaviour& player) {
        BotBehaviour& bot = MakeBot(distance, 0.0f, &player.GetTransform());
        bot.followsPlayerPace = true;
        bot.catchUpPaceMargin = 2.0f;
        bot.catchUpDistance = 20.0f;
        bot.speedUpSpeed = 40.0f;
        bot.aheadEaseDistance = 30.0f;
        bot.aheadSpeedFactor = 0.5f;
        bot.minDistanceToStop = 1000.0f;
        return bot;
    }
};

// Far behind, a bot catches up at most a little faster than the player has been riding: it
// comes back into the race against a slow player and never rushes past a fast one.
TEST_F(PaceFollowingBotTest, ACatchingUpBotRidesALittleFasterThanThePlayersRecentPace) {
    struct Case {
        float playerPace;
        float behind;
        float expectedTop;
    };
    const Case cases[] = {
        {30.0f, 60.0f, 32.0f},  // a fast player: its pace and the margin
        {12.0f, 60.0f, 27.0f},  // a slow one: the bot's own top speed and the margin
        {45.0f, 60.0f, 40.0f},  // never above speedUpSpeed
        {12.0f, 5.0f, 25.0f},   // within the catch-up distance: its own top speed
    };
    float distance = 10.0f;
    for (const Case& c : cases) {
        PlayerBehaviour& player = PlayerRidingAt(distance + c.behind, c.playerPace);
        BotBehaviour& bot = PaceFollowingBot(distance, player);
        bot.SetPlayerState(PlayerState::Ride);
        Frames(30);
        EXPECT_NEAR(player.RecentPace(), c.playerPace, 0.01f);
        EXPECT_NEAR(bot.MaxSpeed(), c.expectedTop, 1e-3f)
            << c.behind << " behind a player riding at " << c.playerPace;
        RiderRoot(player).SetActive(false);
        RiderRoot(bot).SetActive(false);
        distance += 90.0f;
    }
}

// Far ahead, a bot eases down to the player's recent pace and no further than its share of its
// own top speed: ahead of a slow player it keeps its lead instead of waiting for it.
TEST_F(PaceFollowingBotTest, ABotFarAheadEasesOnlyDownToThePlayersRecentPace) {
    struct Case {
        float playerPace;
        float expectedTop;
    };
    const Case cases[] = {
        {15.0f, 15.0f},  // the player's pace
        {5.0f, 12.5f},   // not below half its top speed of 25
        {30.0f, 25.0f},  // and never above its own top speed
    };
    float distance = 20.0f;
    for (const Case& c : cases) {
        PlaceCamera(distance);
        PlayerBehaviour& player = PlayerRidingAt(distance, c.playerPace);
        BotBehaviour& bot = PaceFollowingBot(distance + 40.0f, player);
        bot.SetPlayerState(PlayerState::Ride);
        Frames(30);
        EXPECT_NEAR(bot.MaxSpeed(), c.expectedTop, 1e-3f)
            << "ahead of a player at " << c.playerPace;
        EXPECT_TRUE(bot.IsInput());
        RiderRoot(player).SetActive(false);
        RiderRoot(bot).SetActive(false);
        distance += 110.0f;
    }
}

// A bot that looks ahead steers round a row it sees coming before its next choice is due; one
// that only picks after its delay rides into some of them.
TEST_F(BotRiderTest, ABotThatLooksAgainSteersRoundARowBeforeItsDelayIsUp) {
    const float lanes[] = {-3.6f, -1.8f, 0.0f, 1.8f, 3.6f};
    const float freeLanes[] = {3.6f, -3.6f, 0.0f, 1.8f};
    int hitsWithoutLookingAgain = 0;
    for (const float lookAgain : {30.0f, 0.0f}) {
        float distance = 10.0f;
        for (const float free : freeLanes) {
            PlayerBehaviour& player = MakePlayer(distance);
            BotBehaviour& bot = MakeBot(distance, 0.0f, &player.GetTransform());
            bot.lookAheadChoices = 20;
            bot.lookAheadDistance = 25.0f;  // the first choice cannot see the row yet
            bot.lookAgainDistance = lookAgain;
            bot.aheadEaseDistance = 1000.0f;  // rides on ahead of the player, who stands
            bot.turnSpeed = 3.5f;
            std::vector<engine::SceneObject*> row;
            for (const float lane : lanes) {
                if (lane != free) {
                    row.push_back(&Box("Post", {lane, 0.9f, distance + 70.0f}, glm::vec3(1.6f)));
                    row.back()->AddComponent<ObstacleBehaviour>();
                }
            }
            bot.SetPlayerState(PlayerState::Ride);
            Frames(2);
            bot.changeDirectionDelay = 100.0f;  // after the first choice, none for a long while
            Frames(300);
            ASSERT_GT(Follower(bot).Distance(), distance + 75.0f) << "past the row";
            if (lookAgain > 0.0f) {
                EXPECT_EQ(bot.Stats().obstacleHits, 0) << "free lane " << free;
            } else {
                hitsWithoutLookingAgain += bot.Stats().obstacleHits;
            }
            RiderRoot(player).SetActive(false);
            RiderRoot(bot).SetActive(false);
            for (engine::SceneObject* post : row) {
                post->SetActive(false);
            }
            distance += 95.0f;
        }
    }
    EXPECT_GT(hitsWithoutLookingAgain, 0) << "the rows are in the way of a bot that does not look";
}
