#include "app/GameSession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/storage/Storage.h"
#include "game/effects/SoundManager.h"
#include "game/level/LevelManager.h"

#include "support/Platform.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Devavuzavez::Core::LevelManager;
using State = LevelManager::LevelStateType;

struct Ride {
    std::vector<int16_t> samples;  // what the disk driver wrote: stereo, 16 bits
    uint64_t jumps = 0;
    uint64_t hits = 0;
    uint64_t finishes = 0;
    uint64_t wins = 0;
    bool won = false;
};

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (const int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

// Plays a level headless with SDL's disk driver as the sound card, the way a person who holds
// a finger down in the middle of the screen and never steers would: straight into whatever
// lies ahead. Ends a second after the win.
class SoundThroughDiskTest : public ::testing::Test {
protected:
    SoundThroughDiskTest() {
        engine::Log::SetConsoleEnabled(false);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder / "sound.raw").c_str(), 1);
        // The driver writes ten times faster than real time, so the run is not held back
        // to the pace of a real sound card.
        setenv("SDL_DISKAUDIODELAY", "1", 1);
    }
    void SetUp() override { SKIP_WITHOUT_DISK_AUDIO(); }
    ~SoundThroughDiskTest() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        engine::Log::SetConsoleEnabled(true);
    }

    Ride PlayLevel(int level, bool muted) {
        Ride ride;
        {
            engine::KeyValueStore store(folder / "data");
            store.SetInt(SoundManager::kMutedKey, muted ? 1 : 0);
        }
        app::Options options;
        options.headless = true;
        options.seed = 3;
        options.level = level;
        options.dataDir = (folder / "data").string();
        std::string error;
        int exitCode = 0;
        {
            std::unique_ptr<app::GameSession> session =
                app::GameSession::Create(options, error, exitCode);
            EXPECT_TRUE(session) << error;
            if (!session) {
                return ride;
            }
            engine::Application& application = session->GetApplication();
            engine::World& world = session->GetWorld();
            EXPECT_TRUE(engine::audio::AudioSystem::Of(world).HasOutput());
            const auto state = [] {
                const LevelManager* manager = LevelManager::Instance();
                return manager ? manager->LevelState() : State::Playing;
            };
            int frame = 0;
            while (state() != State::NotPlaying && frame++ < 600) {
                application.Step();
            }
            const glm::vec2 middle =
                glm::vec2(engine::Screen::Of(world).Size()) * glm::vec2(0.5f, 0.4f);
            // A tap starts the level; the finger then goes down again and stays.
            engine::InputSystem& input = engine::InputSystem::Of(world);
            input.QueueTouch(1, engine::TouchPhase::Began, middle);
            for (int i = 0; i < 10; ++i, ++frame) {
                application.Step();
            }
            input.QueueTouch(1, engine::TouchPhase::Ended, middle);
            for (int i = 0; i < 10; ++i, ++frame) {
                application.Step();
            }
            input.QueueTouch(2, engine::TouchPhase::Began, middle);
            while (state() != State::Won && frame++ < 60 * 120) {
                application.Step();
            }
            ride.won = state() == State::Won;

            for (int i = 0; i < 60; ++i) {
                application.Step();
            }
            const SoundManager* sound = SoundManager::Instance();
            EXPECT_NE(sound, nullptr);
            if (sound) {
                ride.jumps = sound->PlayCount(GameSound::Jump) + sound->PlayCount(GameSound::Flip);
                ride.hits = sound->PlayCount(GameSound::Hit);
                ride.finishes = sound->PlayCount(GameSound::Finish);
                ride.wins = sound->PlayCount(GameSound::Win);
            }
        }
        // The session has closed the device, after letting its queue play out.
        std::ifstream in(folder / "sound.raw", std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        ride.samples.resize(bytes.size() / 2);
        std::memcpy(ride.samples.data(), bytes.data(), ride.samples.size() * 2);
        return ride;
    }

    TempFolder folder;
};

// Level 3 has a trampoline and obstacles in the middle lane.
constexpr int kLevel = 3;

TEST_F(SoundThroughDiskTest, JumpHitAndWinAreHeard) {
    const Ride ride = PlayLevel(kLevel, false);
    ASSERT_TRUE(ride.won);
    EXPECT_GE(ride.jumps, 1u);
    EXPECT_GE(ride.hits, 1u);
    EXPECT_EQ(ride.finishes, 1u);
    EXPECT_EQ(ride.wins, 1u);
    // The whole ride reached the file (at least 20 s of stereo at 48 kHz) ...
    EXPECT_GT(ride.samples.size(), 2u * 48000u * 20u);
    // ... with effects above the music and the wheel, and never clipped.
    EXPECT_GT(Peak(ride.samples), 32767 / 2);
    EXPECT_LT(Peak(ride.samples), 32767);
    // In stereo: the two speakers play different sound, not one channel twice.
    double difference = 0.0;
    double level = 0.0;
    for (size_t i = 0; i + 1 < ride.samples.size(); i += 2) {
        difference += std::abs(ride.samples[i] - ride.samples[i + 1]);
        level += std::abs(ride.samples[i]) + std::abs(ride.samples[i + 1]);
    }
    EXPECT_GT(difference, 0.1 * level);
}

TEST_F(SoundThroughDiskTest, MutedGameWritesSilenceThoughEventsHappen) {
    const Ride ride = PlayLevel(kLevel, true);
    ASSERT_TRUE(ride.won);
    EXPECT_GE(ride.hits, 1u);
    EXPECT_GT(ride.samples.size(), 2u * 48000u * 20u);
    EXPECT_EQ(Peak(ride.samples), 0);
}

}  // namespace

namespace {

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun RunGame(const std::string& environment, const std::string& args) {
    GameRun run;
    run.status = RunProgram(environment + " " + std::string(MONORIDE_BINARY), args, &run.output);
    return run;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// In a window the sound follows the sound card's clock: four seconds of frames at 60 a second
// write music to the disk driver for as long as the game runs (the music begins once the
// start-up screen is gone, and fades in).
TEST(SoundInAWindowTest, WindowedRunPlaysThroughTheDiskDriver) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder folder;
    const auto file = folder / "sound.raw";
    const GameRun run =
        RunGame("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + file.string(),
                "--frames 240 --data-dir " + (folder / "data").string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output, "Audio on the disk driver"), 1u) << run.output;
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    const double seconds = static_cast<double>(samples.size()) / 2.0 / 48000.0;
    EXPECT_GT(seconds, 1.0);
    EXPECT_GT(Peak(samples), 1000);
}

// Without a sound card the game plays on silently and says so once; headless runs that name
// no driver do not look for one and say nothing.
TEST(SoundInAWindowTest, NoDeviceIsSaidOnceAndHeadlessRunsStayQuiet) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder folder;
    const std::string data = " --data-dir " + (folder / "data").string();
    const GameRun windowed =
        RunGame("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=no-such-driver", "--frames 30" + data);
    EXPECT_EQ(windowed.status, 0) << windowed.output;
    EXPECT_EQ(Count(windowed.output, "No audio device"), 1u) << windowed.output;
    const GameRun headless =
        RunGame("env -u SDL_AUDIODRIVER", "--headless --autoplay --frames 600" + data);
    EXPECT_EQ(headless.status, 0) << headless.output;
    EXPECT_EQ(Count(headless.output, "udio"), 0u) << headless.output;
}

}  // namespace
