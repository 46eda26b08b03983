/*
 * Feeds the mixer clips whose samples are known in advance, mixes them a buffer at a time and
 * checks the numbers that come out. Constant clips show what gain, fades and mute do to a level,
 * while ramps show which sample a voice has reached. Output is interleaved stereo, so frame i
 * starts at out[2 * i]. Mixing is also what moves time on, so many tests mix a buffer and drop it
 * just to let a fade finish. The rest covers the life of a voice: ending, being stopped, giving up
 * its slot, and ids that have gone stale.
 */
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

#include "Samples.h"
#include "support/CountAllocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine::audio;

// A level that never changes by itself, so that any change in the output comes from the mixer.
std::shared_ptr<const AudioClip> Constant(float value, size_t length, bool loops = false) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(length, value);
    clip->loops = loops;
    return clip;
}

// A ramp 0, 1, 2, ... so that the output tells which sample a voice is at.
std::shared_ptr<const AudioClip> Ramp(size_t length, bool loops) {
    auto clip = std::make_shared<AudioClip>();
    for (size_t i = 0; i < length; ++i) {
        clip->samples.push_back(static_cast<float>(i) / 1000.0f);
    }
    clip->loops = loops;
    return clip;
}

// Frames are stereo pairs, hence two floats for each. Every call moves the voices on by that many
// frames, even when the caller ignores the result.
std::vector<float> MixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(MixerTest, ManyLoudVoicesNeverLeaveFullScale) {
    Mixer mixer;
    SoundRecipe square{.name = "square",
                       .tones = {{.wave = Wave::Square,
                                  .frequency = 220.0f,
                                  .gain = 1.0f,
                                  .envelope = {.sustain = 1.0f, .hold = 0.5f}}},
                       .peak = 1.0f};
    auto clip = std::make_shared<const AudioClip>(Render(square));
    for (int i = 0; i < 16; ++i) {
        // The pan runs through -1, 0 and 1, so both sides and the centre are loaded, with several
        // full-scale voices on each.
        mixer.Play(clip, {.gain = 1.0f, .pan = (i % 3) - 1.0f});
    }
    float peak = 0.0f;
    for (int buffer = 0; buffer < 40; ++buffer) {
        peak = std::max(peak, Peak(MixFrames(mixer, 480)));
    }
    EXPECT_LE(peak, 1.0f);
    // The limiter turns the sum down rather than cutting it off: it stays loud.
    EXPECT_GT(peak, 0.8f);
}

TEST(MixerTest, LimiterLetsQuietSoundsThroughUntouched) {
    Mixer mixer;
    mixer.Play(Constant(0.25f, 4800), {.gain = 1.0f});
    const std::vector<float> out = MixFrames(mixer, 480);
    // The very first frame counts too: a one-shot starts at its full level, without the fade-in
    // that loops get.
    for (const float s : out) {
        EXPECT_FLOAT_EQ(s, 0.25f);
    }
}

TEST(MixerTest, ConversionToInt16SaturatesInsteadOfWrapping) {
    const float in[] = {1.5f, -1.5f, 1.0f, -1.0f, 0.0f, 0.5f};
    int16_t out[6] = {};
    AudioOutput::ToInt16(in, out, 6);
    // The scale is 32767 both ways, so -1.0 becomes -32767 and not -32768. A half gives 16383.5,
    // which rounds to 16384.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32767);
    EXPECT_EQ(out[2], 32767);
    EXPECT_EQ(out[3], -32767);
    EXPECT_EQ(out[4], 0);
    EXPECT_EQ(out[5], 16384);
}

TEST(MixerTest, OneShotEndsAndFreesItsVoice) {
    Mixer mixer;
    const VoiceId id = mixer.Play(Constant(0.5f, 300));
    EXPECT_TRUE(mixer.IsPlaying(id));
    const std::vector<float> out = MixFrames(mixer, 480);
    // The clip ends inside the buffer: frame 299 holds its last sample, and the rest of the 480
    // frames must be zero rather than leftovers.
    EXPECT_FLOAT_EQ(out[2 * 299], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 300], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(MixerTest, LoopWrapsToItsLoopStartAndPlaysOn) {
    Mixer mixer;
    // Ramp returns a const clip, so it is copied to set the loop start, which has to happen before
    // Play.
    auto clip = std::make_shared<AudioClip>(*Ramp(100, true));
    clip->loopStart = 20;
    const VoiceId id = mixer.Play(clip, {.gain = 1.0f});
    MixFrames(mixer, 480);  // the loop fades in over its first buffer
    const std::vector<float> out = MixFrames(mixer, 480);
    // 480 frames in: 100 to the end, then 4 loops of 80 and 60 more: sample 80 again.
    EXPECT_NEAR(out[0], 0.080f, 1e-5f);
    for (int i = 1; i < 480; ++i) {
        const float previous = out[2 * (i - 1)];
        const float value = out[2 * i];
        // The ramp climbs by 0.001 a frame. The one other step allowed is from sample 99, the
        // last, back to sample 20, the loop start.
        const bool wrapped =
            std::abs(previous - 0.099f) < 1e-5f && std::abs(value - 0.020f) < 1e-5f;
        EXPECT_TRUE(wrapped || std::abs(value - previous - 0.001f) < 1e-5f) << "frame " << i;
    }
    EXPECT_TRUE(mixer.IsPlaying(id));
}

TEST(MixerTest, SlowedLoopBlendsItsEndIntoItsStart) {
    // At half speed every other output falls between two samples; at the loop point the
    // second of them is the loop's first, or the loop would step at every turn.
    Mixer mixer;
    auto clip = std::make_shared<AudioClip>(*Ramp(100, true));
    clip->loopStart = 20;
    // At this pitch a turn of 80 samples takes 160 frames. The second buffer starts at sample 80
    // and reaches 99 at frames 38, 198 and 358; each next frame stands at 99.5 and must be (0.099
    // + 0.020) / 2 = 0.0595.
    mixer.Play(clip, {.gain = 1.0f, .pitch = 0.5f});
    MixFrames(mixer, 480);
    const std::vector<float> out = MixFrames(mixer, 480);
    int seams = 0;
    for (int i = 1; i < 480; ++i) {
        if (std::abs(out[2 * (i - 1)] - 0.099f) < 1e-5f) {
            EXPECT_NEAR(out[2 * i], (0.099f + 0.020f) / 2.0f, 1e-5f);
            ++seams;
        }
    }
    EXPECT_GE(seams, 2);
}

// A clip kept in 16 bits plays as its float self, loop and all, and a one-shot still ends.
TEST(MixerTest, PackedClipSoundsAsItsFloatSamples) {
    struct Case {
        bool loops;
        float pitch;
    };
    for (const Case c : {Case{true, 1.0f}, Case{true, 0.5f}, Case{false, 1.0f}}) {
        // With 700 samples the one-shot ends during the second buffer of 480, so the four buffers
        // below compare the sound, its end and the silence after it.
        AudioClip clip = *Ramp(700, c.loops);
        clip.loopStart = 20;
        const AudioClip packed = Pack(clip);
        // Packing leaves the float samples empty, so the length has to be asked of Length() and
        // not of the vector.
        ASSERT_TRUE(packed.samples.empty());
        ASSERT_EQ(packed.Length(), clip.Length());
        Mixer floats;
        Mixer shorts;
        const VoiceId a =
            floats.Play(std::make_shared<AudioClip>(clip), {.gain = 1.0f, .pitch = c.pitch});
        const VoiceId b =
            shorts.Play(std::make_shared<AudioClip>(packed), {.gain = 1.0f, .pitch = c.pitch});
        for (int buffer = 0; buffer < 4; ++buffer) {
            const std::vector<float> want = MixFrames(floats, 480);
            const std::vector<float> got = MixFrames(shorts, 480);
            for (size_t i = 0; i < want.size(); ++i) {
                // Two steps of the 16-bit scale are allowed for the rounding of the packed
                // samples.
                ASSERT_NEAR(got[i], want[i], 2.0f / 32767.0f)
                    << "loops " << c.loops << ", pitch " << c.pitch << ", sample " << i;
            }
            EXPECT_EQ(shorts.IsPlaying(b), floats.IsPlaying(a));
        }
        EXPECT_EQ(shorts.IsPlaying(b), c.loops);
    }
}

TEST(MixerTest, PitchTwoPlaysAClipInHalfTheTime) {
    Mixer mixer;
    const VoiceId id = mixer.Play(Constant(0.5f, 960), {.pitch = 2.0f});
    // At double speed 479 frames use 958 of the 960 samples, so the voice is still alive; two more
    // frames carry it past the end.
    MixFrames(mixer, 479);
    EXPECT_TRUE(mixer.IsPlaying(id));
    MixFrames(mixer, 2);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(MixerTest, StopFadesOutOverOneBufferThenIsSilent) {
    Mixer mixer;
    const VoiceId id = mixer.Play(Constant(0.5f, 48000, true));
    MixFrames(mixer, 480);
    mixer.Stop(id);
    // A stopped voice counts as not playing at once, though it still sounds for one more buffer
    // while it fades.
    EXPECT_FALSE(mixer.IsPlaying(id));
    const std::vector<float> fade = MixFrames(mixer, 480);
    EXPECT_GT(fade[0], 0.45f);
    EXPECT_LT(fade[2 * 479], 0.01f);
    // The fade may only fall; the small allowance is for float rounding.
    for (int i = 1; i < 480; ++i) {
        EXPECT_LE(fade[2 * i], fade[2 * (i - 1)] + 1e-6f);
    }
    EXPECT_EQ(Peak(MixFrames(mixer, 480)), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(MixerTest, MuteSilencesTheMixButKeepsVoicesRunning) {
    Mixer mixer;
    const VoiceId id = mixer.Play(Constant(0.5f, 48000, true));
    MixFrames(mixer, 480);
    mixer.SetMuted(true);
    MixFrames(mixer, 480);  // the fade to silence
    // Mute fades over one buffer, and from the next one on the output is exactly zero, not merely
    // quiet.
    EXPECT_EQ(Peak(MixFrames(mixer, 480)), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(id));
    mixer.SetMuted(false);
    MixFrames(mixer, 480);
    EXPECT_NEAR(Peak(MixFrames(mixer, 480)), 0.5f, 1e-5f);
}

TEST(MixerTest, GainChangesGlideInsteadOfJumping) {
    Mixer mixer;
    const VoiceId id = mixer.Play(Constant(1.0f, 48000, true), {.gain = 0.8f});
    MixFrames(mixer, 480);
    mixer.SetGain(id, 0.0f);
    const std::vector<float> out = MixFrames(mixer, 480);
    float largestStep = 0.0f;
    for (int i = 1; i < 480; ++i) {
        largestStep = std::max(largestStep, std::abs(out[2 * i] - out[2 * (i - 1)]));
    }
    // A jump would show as one step of up to 0.8. Spread evenly over 480 frames the change is
    // about 0.0017 a frame, well below the bound.
    EXPECT_LT(largestStep, 0.01f);
}

// One contest for a full mixer. The new sound gets in when its priority is at least that of the
// busy voices, so a tie goes to the newcomer.
struct StealCase {
    const char* name;
    int busyPriority;
    int newPriority;
    bool takesOver;
};

class MixerStealTest : public ::testing::TestWithParam<StealCase> {};

TEST_P(MixerStealTest, FullMixerTakesOverTheOldestVoiceOfLowestPriority) {
    const StealCase& c = GetParam();
    Mixer mixer;
    std::vector<VoiceId> busy;
    for (int i = 0; i < Mixer::kMaxVoices; ++i) {
        busy.push_back(mixer.Play(Constant(0.01f, 48000, true), {.priority = c.busyPriority}));
    }
    // One voice of higher priority than everything, started first: never taken.
    mixer.Stop(busy[0]);
    MixFrames(mixer, 64);
    const VoiceId keeper = mixer.Play(Constant(0.01f, 48000, true), {.priority = 100});
    ASSERT_TRUE(keeper);
    const VoiceId added = mixer.Play(Constant(0.01f, 48000), {.priority = c.newPriority});
    EXPECT_EQ(static_cast<bool>(added), c.takesOver);
    EXPECT_TRUE(mixer.IsPlaying(keeper));
    if (c.takesOver) {
        // The oldest of the rest gave way, and its stale id no longer reaches the new sound.
        EXPECT_FALSE(mixer.IsPlaying(busy[1]));
        EXPECT_TRUE(mixer.IsPlaying(busy[2]));
        mixer.Stop(busy[1]);
        EXPECT_TRUE(mixer.IsPlaying(added));
        EXPECT_EQ(mixer.StolenCount(), 1u);
    } else {
        for (size_t i = 1; i < busy.size(); ++i) {
            EXPECT_TRUE(mixer.IsPlaying(busy[i]));
        }
    }
    // A takeover swaps one voice for another and a refusal changes nothing, so the mixer stays
    // full either way.
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kMaxVoices);
}

INSTANTIATE_TEST_SUITE_P(Priorities, MixerStealTest,
                         ::testing::Values(StealCase{"equal", 0, 0, true},
                                           StealCase{"higher_new", 0, 1, true},
                                           StealCase{"lower_new", 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixerTest, FadingVoiceGivesWayFirst) {
    Mixer mixer;
    std::vector<VoiceId> busy;
    for (int i = 0; i < Mixer::kMaxVoices; ++i) {
        busy.push_back(mixer.Play(Constant(0.01f, 48000, true), {.priority = 5}));
    }
    // No buffer is mixed after the stop, so voice 7 is still fading and still holds its slot. That
    // slot goes even to a sound of priority 0, though the others have 5.
    mixer.Stop(busy[7]);
    EXPECT_TRUE(mixer.Play(Constant(0.01f, 48000), {.priority = 0}));
    for (size_t i = 0; i < busy.size(); ++i) {
        EXPECT_EQ(mixer.IsPlaying(busy[i]), i != 7) << i;
    }
}

TEST(MixerTest, AdvanceWithoutOutputEndsOneShotsAndKeepsLoops) {
    Mixer mixer;
    const VoiceId shot = mixer.Play(Constant(0.5f, 1000));
    const VoiceId loop = mixer.Play(Constant(0.5f, 100, true));
    // One sample of the 1000 is left after this, so the next single frame ends the shot exactly on
    // its length.
    mixer.Advance(999);
    EXPECT_TRUE(mixer.IsPlaying(shot));
    mixer.Advance(1);
    EXPECT_FALSE(mixer.IsPlaying(shot));
    mixer.Advance(1000000);
    EXPECT_TRUE(mixer.IsPlaying(loop));
}

TEST(MixerTest, StaleAndEmptyIdsDoNothing) {
    Mixer mixer;
    EXPECT_FALSE(mixer.Play(nullptr));
    EXPECT_FALSE(mixer.Play(std::make_shared<AudioClip>()));
    const VoiceId first = mixer.Play(Constant(0.5f, 10));
    MixFrames(mixer, 20);
    const VoiceId second = mixer.Play(Constant(0.5f, 48000, true));
    // The test means something only if the new voice sits in the slot the old id names. The calls
    // below then show that the id is matched by more than its slot.
    ASSERT_EQ(first.slot, second.slot);
    mixer.SetGain(first, 0.0f);
    mixer.Stop(first);
    EXPECT_TRUE(mixer.IsPlaying(second));
    MixFrames(mixer, 480);
    // Had the stale SetGain reached the new voice, this would be silence instead of 0.5.
    EXPECT_NEAR(Peak(MixFrames(mixer, 480)), 0.5f, 1e-5f);
}

TEST(MixerTest, MixingAllocatesNothing) {
    Mixer mixer;
    auto clip = Constant(0.1f, 48000, true);
    std::vector<float> out(2 * 480);
    for (int i = 0; i < 16; ++i) {
        // Pitches from 1.00 to 1.15 make nearly all the voices read between samples.
        mixer.Play(clip, {.pitch = 1.0f + 0.01f * i});
    }
    // One buffer is mixed before counting so that any first-time setup is left out. The output
    // vector is made up front for the same reason; MixFrames would allocate one on each call.
    mixer.Mix(out.data(), 480);
    const long before = testsupport::AllocationCount();
    for (int i = 0; i < 100; ++i) {
        mixer.Mix(out.data(), 480);
    }
    EXPECT_EQ(testsupport::AllocationCount(), before);
}

}  // namespace
