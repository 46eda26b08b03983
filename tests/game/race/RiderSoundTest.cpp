/*
 * Counts and measures the sounds that riders cause, through a SoundManager placed in the test
 * world. The riding loop is judged by its gain and pitch, single sounds by how often they were
 * asked for. Tests start a player, take the counts as a baseline or read them directly, hand the
 * rider a contact or trigger, and compare after stepping frames. The counts belong to the manager
 * and not to a rider, so a sound from the player and one from a bot land in the same place.
 */
#include "engine/audio/AudioSystem.h"
#include "game/effects/SoundManager.h"
#include "tests/game/race/RiderTestWorld.h"

#include <string>

namespace {

// A player (and a bot) on a test track with the game's sound manager listening.
class RiderSoundTest : public RiderTestWorld {
protected:
    RiderSoundTest() { sound = &Make("Sound").AddComponent<SoundManager>(); }

    // The rider is made first, then the level started, then the finger put down; the two frames
    // let the start take effect before a test takes its baseline.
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
    // A tenth of a second in, the rider has barely gathered speed; these readings are the low end
    // for the comparisons after 90 more frames.
    Frames(6);
    const float slowPitch = sound->RidePitch();
    const float slowGain = sound->RideGain();
    EXPECT_GT(slowGain, 0.0f);
    Frames(90);
    // A precondition for the pitch and gain checks: without real speed gained, a failure there
    // would say nothing about the sound.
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

enum class Event { Hit, SpeedUpPad, Trampoline, BorderJump, Finish };

// One event and the sound it must add; name becomes the last part of the test's name.
struct EventCase {
    const char* name;
    Event event;
    GameSound sound;
};

class RiderEventSoundTest : public RiderSoundTest, public ::testing::WithParamInterface<EventCase> {
protected:
    // Contacts are handed straight to the player, so the objects can stand far ahead at 150 and
    // need not be reached. The border jump is the exception and is really ridden into.
    void Cause(Event event, PlayerBehaviour& player) {
        switch (event) {
            case Event::Hit: {
                engine::SceneObject& rock = Box("Rock", {0, 0.5f, 150}, glm::vec3(1.0f));
                rock.AddComponent<ObstacleBehaviour>();
                player.CollisionEnter(ContactWith(rock));
                break;
            }
            case Event::SpeedUpPad: {
                engine::SceneObject& pad = Box("Pad", {0, 0.1f, 150}, glm::vec3(1.0f));
                pad.AddComponent<SpeedUpZoneBehaviour>();
                player.CollisionEnter(ContactWith(pad));
                break;
            }
            case Event::Trampoline:
                player.TriggerEnter(Trampoline(150.0f));
                break;
            case Event::BorderJump: {
                // Steer into the border; the finger stays down in the air (which lets go of
                // the steering), and the jump ends in a landing.
                player.OnInputMove({60.0f, 0.0f});
                // Both loops stop after 240 frames, four seconds, so a jump that fails to start or
                // end shows up as a wrong count and not as a hang.
                for (int frame = 0; frame < 240 && !player.IsJumping(); ++frame) {
                    Frames(1);
                }
                for (int frame = 0; frame < 240 && player.IsJumping(); ++frame) {
                    player.OnInputMovePosition({0.0f, 0.0f});
                    Frames(1);
                }
                break;
            }
            case Event::Finish:
                player.TriggerEnter(Finish(200.0f));
                break;
        }
        Frames(1);
    }
};

TEST_P(RiderEventSoundTest, EachEventOfThePlayerHasItsSound) {
    const EventCase& c = GetParam();
    PlayerBehaviour& player = StartedPlayer(20.0f);
    const std::vector<uint64_t> before = Counts();
    Cause(c.event, player);
    std::vector<uint64_t> expected = before;
    ++expected[static_cast<int>(c.sound)];
    // The border jump is followed through to its landing, so two counts rise: Flip and Land. The
    // trampoline case stops one frame after take-off and expects Jump alone.
    if (c.event == Event::BorderJump) {
        ++expected[static_cast<int>(GameSound::Land)];
    }
    std::vector<uint64_t> heard = Counts();
    // Reward coins land in the counter later, with their own sound.
    heard[static_cast<int>(GameSound::Coin)] = expected[static_cast<int>(GameSound::Coin)];
    EXPECT_EQ(heard, expected);
}

// GoogleTest allows letters, digits and underscores in these names, hence border_jump, and they
// must differ from one another.
INSTANTIATE_TEST_SUITE_P(
    Events, RiderEventSoundTest,
    ::testing::Values(EventCase{"hit", Event::Hit, GameSound::Hit},
                      EventCase{"pad", Event::SpeedUpPad, GameSound::SpeedUp},
                      EventCase{"trampoline", Event::Trampoline, GameSound::Jump},
                      EventCase{"border_jump", Event::BorderJump, GameSound::Flip},
                      EventCase{"finish", Event::Finish, GameSound::Finish}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RiderSoundTest, TrampolineJumpLandsAndItsCoinRingsInTheCounter) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    player.TriggerEnter(Trampoline(150.0f));
    // No frame has passed since the trigger, so the rider is still in the air. The 120 frames
    // below, two seconds, cover both the landing and the coin's flight.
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
    // The cast drops the fraction and the two extra frames make up for it: a delay of 1.51 s gives
    // 90.6, cut to 90, then 92 frames.
    Frames(static_cast<int>(sound->winFanfareDelay * 60.0f) + 2);
    EXPECT_EQ(sound->PlayCount(GameSound::Win), 1u);
}

// Bots are heard too, from where they ride and below the player: a knock and a trampoline
// launch each; their finish is the player's business only.
TEST_F(RiderSoundTest, ABotsKnockAndJumpAreHeardButNotItsFinish) {
    PlayerBehaviour& player = StartedPlayer(20.0f);
    BotBehaviour& bot = MakeBot(40.0f, 2.0f, &player.GetTransform());
    engine::SceneObject& rock = Box("Rock", {2, 0.5f, 150}, glm::vec3(1.0f));
    rock.AddComponent<ObstacleBehaviour>();
    // Taken once and raised step by step, so each comparison also shows that nothing else sounded,
    // from the bot or from the player riding alongside.
    std::vector<uint64_t> expected = Counts();
    bot.CollisionEnter(ContactWith(rock));
    ++expected[static_cast<int>(GameSound::Hit)];
    EXPECT_EQ(Counts(), expected);
    Frames(60);
    bot.TriggerEnter(Trampoline(150.0f));
    ++expected[static_cast<int>(GameSound::Jump)];
    EXPECT_EQ(Counts(), expected);
    // Two seconds let the bot come down again. The last comparison still expects the same counts,
    // so its landing must add nothing either, nor a coin.
    Frames(120);
    bot.TriggerEnter(Finish(200.0f));
    Frames(60);
    EXPECT_EQ(Counts(), expected);
}

}  // namespace
