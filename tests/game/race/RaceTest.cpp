/*
 * Runs a whole sample race with an autopilot at the player's controls and four bots, from the wait
 * before the start to the glide after the finish. The fixture supplies the level manager and the
 * settings; the test starts the level, steps the world until it is no longer being played and
 * counts the player's changes of state on the way.
 */
#include "game/core/GameSettingsProvider.h"
#include "game/level/LevelManager.h"
#include "game/race/BotBehaviour.h"
#include "game/race/LevelBehaviour.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/RaceAutopilot.h"
#include "game/race/SampleRaceLevel.h"
#include "support/TestWorld.h"

using Devavuzavez::Core::LevelManager;

namespace {

class RaceTest : public TestWorld {
protected:
    RaceTest() {
        manager = &Make("LevelManager").AddComponent<LevelManager>();
        auto& provider = Make("Settings").AddComponent<Devavuzavez::Core::GameSettingsProvider>();
        auto settings = std::make_shared<VadivurarUrarerSettings>();
        // The settings objects are filled in before they reach the provider and before the first
        // frame runs.
        settings->JumpSettings = std::make_shared<JumpSettings>();
        settings->EffectsSettings = std::make_shared<EffectsSettings>();
        provider.settings = settings;
        Frames(1);
    }
    LevelManager* manager = nullptr;
};

TEST_F(RaceTest, AutopilotHoldsTheThrottleSteersAroundObstaclesFinishesAndWins) {
    SampleRaceOptions options;
    options.autopilot = true;
    options.bots = 4;
    options.withBodies = false;  // the bodies ride in the rendered test; this one is the race
    const SampleRace race = BuildSampleRaceLevel(world, options);
    // Without a fair number of obstacles on the track, a ride with no hits would prove nothing.
    ASSERT_GT(race.obstacleCount, 10);
    PlayerBehaviour& player = *race.player.Get();
    race.autopilot.Get()->slips = RiderSlips{};  // a perfect ride: the steering alone
    Frames(30);
    EXPECT_EQ(player.GetPlayerState(), PlayerState::WaitForStart) << "nothing before the start";
    manager->StartLevel();

    int hits = 0;
    int jumps = 0;
    PlayerState last = player.GetPlayerState();
    int frames = 0;
    // Ends after 40 seconds of race time at the latest, so an autopilot that gets stuck fails the
    // checks below instead of hanging the test.
    while (manager->LevelState() == LevelManager::LevelStateType::Playing && frames < 60 * 40) {
        world.Step();
        ++frames;
        const PlayerState now = player.GetPlayerState();
        // A hit or a jump lasts many frames, so it is counted when the state changes to it and not
        // once a frame.
        if (now != last) {
            hits += now == PlayerState::Hit ? 1 : 0;
            jumps += now == PlayerState::Jump ? 1 : 0;
            last = now;
        }
    }
    EXPECT_EQ(manager->LevelState(), LevelManager::LevelStateType::Won);
    EXPECT_EQ(player.GetPlayerState(), PlayerState::Complete);
    EXPECT_GE(player.Seat(), 1);
    // Four bots and the player make five seats.
    EXPECT_LE(player.Seat(), 5);
    EXPECT_EQ(hits, 0) << "steered around every obstacle";
    EXPECT_GE(jumps, 1) << "the trampoline across the track";
    EXPECT_LT(frames / 60.0f, 20.0f) << "a short level at about top speed";

    // The finish glide runs on; bots keep racing and finish behind or ahead.
    Frames(60 * 8);
    int finishedBots = 0;
    for (const auto& bot : race.bots) {
        finishedBots += bot.Get()->GetPlayerState() == PlayerState::Complete ? 1 : 0;
    }
    EXPECT_GE(finishedBots, 3) << "bots stay close to the player";
    EXPECT_EQ(race.referee.Get()->finishCamera.Get()->Priority(), 20);
    // The glide carries the player 6.5 units past the finish line and has come to rest within
    // these eight seconds.
    EXPECT_NEAR(race.player.Get()->splineFollower.Get()->Distance(), race.finishDistance + 6.5f,
                0.05f);
}

}  // namespace
