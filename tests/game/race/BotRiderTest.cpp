/*
 * Checks how a bot picks its top speed and throttle from its place relative to the player and from
 * whether the camera can see it, and how it wanders, finishes and takes a push. Each bot is given
 * the player's transform to measure against, and its decision is read a frame or two after it was
 * set riding. Where several cases share one world, each is set up further along the track and its
 * riders are switched off afterwards, so that they cannot disturb the next case.
 */
#include "tests/game/race/RiderTestWorld.h"

#include <cmath>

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

}  // namespace
