/*
 * Runs the audio system inside a real World, with sound going to a raw file through SDL's disk
 * driver, to no driver, or to a driver that does not exist. Environment variables choose the
 * driver, so a test sets or clears them before it opens the output, and the fixture clears them
 * again afterwards. The disk tests read the file back and judge the mix by its loudest sample. The
 * others check that clips and voices behave the same while no output is open.
 */
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include "support/Platform.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

using namespace engine::audio;

// The 16-bit samples SDL's disk driver wrote.
std::vector<int16_t> ReadSamples(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    // Two bytes make one sample, so an odd byte at the end is dropped. A file that cannot be
    // opened gives no samples, which the callers catch by checking the size.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

int16_t Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (const int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return static_cast<int16_t>(peak);
}

class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() { engine::Log::SetConsoleEnabled(false); }
    // Environment variables belong to the whole process, so a driver name left set here would
    // carry over into the tests that run next.
    ~AudioSystemTest() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        engine::Log::SetConsoleEnabled(true);
    }

    // Plays a tone for about a fifth of a second of real time through the disk driver and
    // returns what reached the file.
    std::vector<int16_t> PlayThroughDisk(bool muted) {
        const std::filesystem::path file = folder / "out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        {
            // The world lives in its own block, and the output is closed inside it, so that
            // nothing is still writing when the file is read.
            engine::World world;
            AudioSystem& audio = AudioSystem::Of(world);
            EXPECT_TRUE(audio.OpenOutput(OutputMode::NamedDriverOnly));
            EXPECT_EQ(audio.DriverName(), "disk");
            audio.SetMuted(muted, false);
            // The tone holds for a full second, longer than the loop below runs, so it is still
            // sounding when the output closes.
            const int tone = audio.AddClip(Render(
                {.name = "tone",
                 .tones = {{.frequency = 440.0f, .envelope = {.sustain = 1.0f, .hold = 1.0f}}}}));
            audio.Play(tone);
            // Twelve sleeps of 16 ms give at least 192 ms. The time has to pass for real because
            // the output runs beside the game's frames.
            for (int frame = 0; frame < 12; ++frame) {
                world.Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
            }
            audio.CloseOutput();
        }
        return ReadSamples(file);
    }

    TempFolder folder;
};

TEST_F(AudioSystemTest, DiskDriverReceivesTheMix) {
    SKIP_WITHOUT_DISK_AUDIO();
    const std::vector<int16_t> samples = PlayThroughDisk(false);
    ASSERT_GT(samples.size(), 2u * 4096u);
    EXPECT_GT(Peak(samples), 20000);
    // In whole numbers the bound is 32767 * 95 / 100 = 31128, plus 1 to leave room for rounding.
    EXPECT_LE(Peak(samples), 32767 * 95 / 100 + 1);
}

TEST_F(AudioSystemTest, MutedRunWritesSilence) {
    SKIP_WITHOUT_DISK_AUDIO();
    const std::vector<int16_t> samples = PlayThroughDisk(true);
    // An empty file also has a peak of 0, so without this check a run that wrote nothing would
    // pass as silence.
    ASSERT_GT(samples.size(), 2u * 4096u);
    EXPECT_EQ(Peak(samples), 0);
}

TEST_F(AudioSystemTest, NoDriverNamedMeansNoOutputForHeadlessRuns) {
    // The shell that starts the tests may have named a driver, which would make the open below
    // succeed.
    unsetenv("SDL_AUDIODRIVER");
    engine::World world;
    AudioSystem& audio = AudioSystem::Of(world);
    EXPECT_FALSE(audio.OpenOutput(OutputMode::NamedDriverOnly));
    EXPECT_FALSE(audio.HasOutput());
}

TEST_F(AudioSystemTest, MissingDeviceLeavesTheGameSilentButRunning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::World world;
    AudioSystem& audio = AudioSystem::Of(world);
    EXPECT_FALSE(audio.OpenOutput(OutputMode::Device));
    const int blip =
        audio.AddClip(Render({.name = "blip", .tones = {{.envelope = {.decay = 0.05f}}}}));
    // The failed open does not stop Play from handing out a voice and counting the play.
    const VoiceId voice = audio.Play(blip);
    EXPECT_TRUE(audio.GetMixer().IsPlaying(voice));
    EXPECT_EQ(audio.PlayCount(blip), 1u);
    // Frames move the sound on without a device, so it ends when it would have.
    world.StepFrames(6);
    EXPECT_FALSE(audio.GetMixer().IsPlaying(voice));
}

// A window's sound opens only once its first frame is on the screen; what played before
// went on silently and the output then carries on from there.
TEST_F(AudioSystemTest, DeviceOpensOnlyAfterTheFirstFrame) {
    SKIP_WITHOUT_DISK_AUDIO();
    const struct {
        const char* driver;
        bool opens;
    } cases[] = {{"disk", true}, {"no-such-driver", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("SDL_DISKAUDIOFILE", (folder / "later.raw").c_str(), 1);
        engine::World world;
        AudioSystem& audio = AudioSystem::Of(world);
        audio.OpenOutputAfterFirstFrame(OutputMode::Device);
        const int blip =
            audio.AddClip(Render({.name = "blip", .tones = {{.envelope = {.decay = 0.5f}}}}));
        const VoiceId voice = audio.Play(blip);
        // One Step is not enough to open the output; it opens, or fails to, during the second.
        world.Step();
        EXPECT_FALSE(audio.HasOutput());
        world.Step();
        EXPECT_EQ(audio.HasOutput(), c.opens);
        // The blip decays over half a second, so it must outlast these two frames whether or not
        // the driver opened.
        EXPECT_TRUE(audio.GetMixer().IsPlaying(voice));
        world.StepFrames(3);
        EXPECT_EQ(audio.HasOutput(), c.opens);
        audio.CloseOutput();
    }
}

TEST_F(AudioSystemTest, ClipsAreFoundByNameAndReplacedByName) {
    engine::World world;
    AudioSystem& audio = AudioSystem::Of(world);
    const int first = audio.AddClip(Render({.name = "a", .tones = {{}}}));
    const int second = audio.AddClip(Render({.name = "b", .tones = {{}}}));
    EXPECT_EQ(audio.FindClip("b"), second);
    EXPECT_EQ(audio.FindClip("c"), -1);
    // Adding a second "a" takes over the index of the first, so indices held by callers stay good
    // and the count stays at 2.
    const int again = audio.AddClip(Render({.name = "a", .tones = {{.frequency = 220.0f}}}));
    EXPECT_EQ(again, first);
    EXPECT_EQ(audio.ClipCount(), 2u);
    // The -1 that FindClip gives for an unknown name can go straight to Play, which returns an
    // empty id for it, as it does for 7, past the two clips held.
    EXPECT_FALSE(audio.Play(-1));
    EXPECT_FALSE(audio.Play(7));
}

}  // namespace
