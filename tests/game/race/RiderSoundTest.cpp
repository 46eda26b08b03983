#include "engine/audio/AudioSystem.h"
#include "game/effects/SoundManager.h"
#include "tests/game/race/RiderTestWorld.h"

#include <functional>

namespace {

// A player (and a bot) on a test track with the game's sound manager listening.
class RiderSoundTest : public RiderTestWorld {
protected:
    RiderSoundTest() { sound = &Make("Sound").AddComponent<SoundManager>(); }

    PlayerBehaviour& StartedPlayer(float distance) {
        PlayerBehaviour& player = MakePlayer(distance);
        manager->StartLevel();
        player.OnInputStart({0, 0});
        Frames(2);
        return player;
    }
    // Sounds asked for, in GameSound order, without the taps.
    std::vector<uint64_t> Counts() const {
        std::vector<uint64_t> counts;
        for (int i = 0; i < kGameSoundCount; ++i) {
            counts.push_back(sound->PlayCount(static_cast<GameSound>(i)));
        }
        return counts;
    }

    SoundManager* sound = nullptr;
};

TEST_F(RiderSoundTest, RidingLoopFollowsThePlayersSpeed) {
    PlayerBehaviour& player = MakePlayer(20.0f);
    Frames(2);
    EXPECT_EQ(sound->RideGain(), 0.0f) << "silent before the start";
    manager->StartLevel();
    player.OnInputStart({0, 0});
    Frames(6);
    const float slowPitch = sound->RidePitch();
    const float slowGain = sound->RideGain();
    EXPECT_GT(slowGain, 0.0f);
    Frames(90);
    ASSERT_GT(player.CurrentSpeed(), 20.0f);
    EXPECT_GT(sound->RidePitch(), slowPitch + 0.2f);
    EXPECT_GT(sound->RideGain(), slowGain);
    EXPECT_LE(sound->RideGain(), sound->rideVolume);
    player.OnInputEnd({0, 0});
    Frames(240);
    EXPECT_LT(sound->RidePitch(), 0.9f) << "rolling out, the wheel slows";
    player.TriggerEnter(Finish(200.0f));
    Frames(1);
    EXPECT_EQ(sound->RideGain(), 0.0f) << "stopped at the finish";
}

TEST_F(RiderSoundTest, EachEventOfThePlayerHasItsSound) {
    struct Case {
        const char* name;
        GameSound sound;
        std::function<void(PlayerBehaviour&)> act;
    } cases[] = {
        {"hit", GameSound::Hit,
         [this](PlayerBehaviour& p) {
             engine::SceneObject& rock = Box("Rock", {0, 0.5f, 150}, glm::vec3(1.0f));
             rock.AddComponent<ObstacleBehaviour>();
             p.CollisionEnter(ContactWith(rock));
         }},
        {"speed-up pad", GameSound::SpeedUp,
         [this](PlayerBehaviour& p) {
             engine::SceneObject& pad = Box("Pad", {0, 0.1f, 150}, glm::vec3(1.0f));
             pad.AddComponent<SpeedUpZoneBehaviour>();
             p.CollisionEnter(ContactWith(pad));
         }},
        {"trampoline", GameSound::Jump,
         [this](PlayerBehaviour& p) { p.TriggerEnter(Trampoline(150.0f)); }},
        {"border jump", GameSound::Flip,
         [this](PlayerBehaviour& p) {
             p.OnInputMove({60.0f, 0.0f});
             const uint64_t landed = sound->PlayCount(GameSound::Land);
             for (int frame = 0; frame < 240 && sound->PlayCount(GameSound::Land) == landed;
                  ++frame) {
                 Frames(1);
             }
         }},
        {"finish", GameSound::Finish,
         [this](PlayerBehaviour& p) { p.TriggerEnter(Finish(200.0f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerBehaviour& player = StartedPlayer(20.0f);
        const std::vector<uint64_t> before = Counts();
        c.act(player);
        Frames(1);
        std::vector<uint64_t> expected = before;
        ++expected[static_cast<int>(c.sound)];
        std::vector<uint64_t> heard = Counts();
        // Reward coins land in the counter later, with their own sound.
        heard[static_cast<int>(GameSound::Coin)] = expected[static_cast<int>(GameSound::Coin)];
        // A jump ends in a landing, which has its own sound.
        if (c.sound == GameSound::Flip) {
            EXPECT_EQ(heard[static_cast<int>(GameSound::Land)],
                      before[static_cast<int>(GameSound::Land)] + 1);
            heard[static_cast<int>(GameSound::Land)] = before[static_cast<int>(GameSound::Land)];
        }
        EXPECT_EQ(heard, expected);
        world.Destroy(RiderRoot(player));
        Frames(1);
    }
}

TEST_F(RiderSoundTest, TrampolineJumpLandsAndItsCoinRingsInTheCounter) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    player.TriggerEnter(Trampoline(150.0f));
    EXPECT_EQ(sound->PlayCount(GameSound::Land), 0u);
    EXPECT_EQ(sound->PlayCount(GameSound::Coin), 0u) << "the coin is still flying";
    Frames(120);
    EXPECT_EQ(sound->PlayCount(GameSound::Jump), 1u);
    EXPECT_EQ(sound->PlayCount(GameSound::Land), 1u);
    EXPECT_EQ(sound->PlayCount(GameSound::Coin), 1u);
}

TEST_F(RiderSoundTest, WinScreenFanfareFollowsTheFinish) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    player.TriggerEnter(Finish(200.0f));
    EXPECT_EQ(sound->PlayCount(GameSound::Finish), 1u);
    EXPECT_EQ(sound->PlayCount(GameSound::Win), 0u) << "not on top of the finish chime";
    Frames(static_cast<int>(sound->winFanfareDelay * 60.0f) + 2);
    EXPECT_EQ(sound->PlayCount(GameSound::Win), 1u);
}

TEST_F(RiderSoundTest, BotsMakeNoSoundOfTheirOwn) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    BotBehaviour& bot = MakeBot(40.0f, 2.0f, &player.GetTransform());
    engine::SceneObject& rock = Box("Rock", {2, 0.5f, 150}, glm::vec3(1.0f));
    rock.AddComponent<ObstacleBehaviour>();
    const std::vector<uint64_t> before = Counts();
    bot.CollisionEnter(ContactWith(rock));
    bot.TriggerEnter(Trampoline(150.0f));
    bot.TriggerEnter(Finish(200.0f));
    Frames(60);
    EXPECT_EQ(Counts(), before);
}

}  // namespace
