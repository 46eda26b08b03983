/*
 * Renders short recipes into clips and measures the samples, since a test cannot listen. Clicks
 * are looked for as steps between neighbouring samples, pitch as the number of zero crossings, and
 * offset as the mean. The recipes leave out the fields that do not matter to a test, so some of
 * the expected numbers rest on the defaults of the envelope and the recipe.
 */
#include "Samples.h"
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace engine::audio;

// The biggest jump between neighbours, used as a measure of how steep the sound is by itself.
// Fewer than two samples give 0.
float LargestStep(const std::vector<float>& s) {
    float largest = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) {
        largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    }
    return largest;
}

TEST(SynthTest, EnvelopeStartsAndEndsAtSilence) {
    const Envelope cases[] = {
        {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .hold = 0.1f, .release = 0.0f},
        {.attack = 0.01f, .decay = 0.2f, .sustain = 0.0f, .hold = 0.0f, .release = 0.05f},
        {.attack = 0.05f, .decay = 0.0f, .sustain = 0.0f, .hold = 0.0f, .release = 0.1f},
    };
    for (const Envelope& e : cases) {
        // This holds for the first case too, whose attack is 0: the envelope still starts from
        // silence.
        EXPECT_EQ(e.At(0.0f), 0.0f);
        EXPECT_EQ(e.At(e.Length() + 1e-4f), 0.0f);
        float peak = 0.0f;
        // Steps of 0.1 ms are fine enough to come close to the top of even a short attack.
        for (float t = 0.0f; t < e.Length(); t += 1e-4f) {
            peak = std::max(peak, e.At(t));
        }
        EXPECT_NEAR(peak, 1.0f, 0.05f);
    }
}

TEST(SynthTest, OneShotHasTheLengthOfItsTonesAndNoClickAtEitherEnd) {
    const SoundRecipe recipe{
        .name = "blip",
        .tones = {
            {.wave = Wave::Square,
             .frequency = 660.0f,
             .envelope =
                 {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .hold = 0.1f, .release = 0.0f}},
            {.wave = Wave::Sine,
             .start = 0.05f,
             .frequency = 880.0f,
             .envelope = {.decay = 0.1f}}}};
    const AudioClip clip = Render(recipe);
    EXPECT_EQ(clip.name, "blip");
    EXPECT_FALSE(clip.loops);
    // The second tone ends last: it starts at 0.05 s and has the default attack of 0.005, a decay
    // of 0.1 and the default release of 0.02, 0.175 s in all.
    EXPECT_NEAR(clip.Seconds(), 0.05 + 0.005 + 0.1 + 0.02, 0.001);
    EXPECT_NEAR(Peak(clip.samples), 0.8f, 1e-4f);
    EXPECT_LT(std::abs(clip.samples.front()), 0.01f);
    EXPECT_LT(std::abs(clip.samples.back()), 0.01f);
}

TEST(SynthTest, GlideReachesItsEndFrequency) {
    // Count zero crossings in the first and last 10 ms of a sine glide from 200 to 800 Hz.
    const AudioClip clip = Render({.tones = {{.frequency = 200.0f,
                                              .endFrequency = 800.0f,
                                              .envelope = {.attack = 0.01f,
                                                           .decay = 0.0f,
                                                           .sustain = 1.0f,
                                                           .hold = 0.5f,
                                                           .release = 0.01f}}}});
    const auto crossings = [&](size_t from, size_t count) {
        int n = 0;
        for (size_t i = from + 1; i < from + count; ++i) {
            // A crossing is a change of sign between two neighbours, with zero counted as
            // positive.
            n += (clip.samples[i - 1] < 0.0f) != (clip.samples[i] < 0.0f) ? 1 : 0;
        }
        return n;
    };
    // Expected: twice the frequency of the glide's middle of each window, times its length.
    const double length = clip.Seconds();
    const auto expected = [&](size_t from, size_t count) {
        const double middle = (from + count / 2.0) / kSampleRate;
        // The glide multiplies the frequency evenly over time, by 800 / 200 = 4 in all, so halfway
        // through it is at 400 Hz. Each cycle crosses zero twice.
        return 2.0 * 200.0 * std::pow(4.0, middle / length) * count / kSampleRate;
    };
    // Each window is a twentieth of a second long and stays 20 ms away from its end of the clip,
    // clear of the 10 ms attack and release. In a clip of 0.52 s about 22.5 crossings are expected
    // early and 71 late.
    const size_t window = kSampleRate / 20;
    const size_t late = clip.samples.size() - window - kSampleRate / 50;
    EXPECT_NEAR(crossings(kSampleRate / 50, window), expected(kSampleRate / 50, window), 2.0);
    EXPECT_NEAR(crossings(late, window), expected(late, window), 2.0);
    EXPECT_GT(crossings(late, window), 2.5 * crossings(kSampleRate / 50, window));
}

TEST(SynthTest, LoopHasNoSeamWhereItWrapsRound) {
    // A drone that does not fit the loop a whole number of times, filtered noise, and a note
    // that rings past the loop's end: all must join up at the loop point.
    const SoundRecipe recipe{
        .name = "ride",
        .tones = {{.wave = Wave::Saw,
                   .frequency = 97.3f,
                   .gain = 0.4f,
                   .lowpass = 900.0f,
                   .drone = true},
                  {.wave = Wave::Noise, .gain = 0.2f, .lowpass = 2000.0f, .drone = true},
                  {.wave = Wave::Triangle,
                   .start = 0.45f,
                   .frequency = 330.0f,
                   .envelope = {.decay = 0.2f}}},
        .loops = true,
        .loopLength = 0.5f};
    const AudioClip clip = Render(recipe);
    ASSERT_TRUE(clip.loops);
    // The clip is exactly one loop long, although the last note rings until about 0.675 s; what
    // goes past 0.5 s is mixed into the start.
    ASSERT_EQ(clip.samples.size(), static_cast<size_t>(kSampleRate / 2));
    EXPECT_EQ(clip.LoopEnd(), clip.samples.size());
    const float seam = std::abs(clip.samples.front() - clip.samples.back());
    // Going from the last sample to the first may be no steeper than the sound is elsewhere, with
    // one percent to spare.
    EXPECT_LE(seam, LargestStep(clip.samples) * 1.01f);
    // The ringing note's tail came round to the start.
    const SoundRecipe dry{
        .tones = {recipe.tones[2]}, .loops = true, .loopLength = 0.5f, .peak = 0.0f};
    const AudioClip tail = Render(dry);
    // The only note starts at 0.45 s, so anything heard in the first 50 ms must be its tail
    // wrapped round.
    EXPECT_GT(Peak({tail.samples.begin(), tail.samples.begin() + kSampleRate / 20}), 0.05f);
}

TEST(SynthTest, SameRecipeGivesTheSameSound) {
    const SoundRecipe recipe{.tones = {{.wave = Wave::Noise, .gain = 0.5f, .lowpass = 3000.0f}},
                             .seed = 9};
    // Noise comes from the seed alone, so two renders match sample for sample, and changing only
    // the seed changes the sound.
    EXPECT_EQ(Render(recipe).samples, Render(recipe).samples);
    SoundRecipe other = recipe;
    other.seed = 10;
    EXPECT_NE(Render(recipe).samples, Render(other).samples);
}

TEST(SynthTest, SquareWaveHasNoOffsetAtAnyDuty) {
    // A plain square between -1 and 1 averages 2 * duty - 1, which is -0.5 at a quarter and -0.75
    // at an eighth. The mean must be near 0 for these as well.
    for (const float duty : {0.5f, 0.25f, 0.125f}) {
        const AudioClip clip = Render(
            {.tones = {{.wave = Wave::Square,
                        .frequency = 240.0f,
                        .envelope = {.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .hold = 1.0f},
                        .duty = duty}},
             .peak = 0.0f});
        double sum = 0.0;
        for (const float s : clip.samples) {
            sum += s;
        }
        EXPECT_NEAR(sum / clip.samples.size(), 0.0, 0.01) << duty;
    }
}

TEST(SynthTest, NotesFollowEqualTemperament) {
    // Note 69 is the 440 Hz reference. Each semitone multiplies by the twelfth root of 2, so 60
    // lies nine steps below it and 81, an octave above, doubles it.
    EXPECT_FLOAT_EQ(NoteFrequency(69), 440.0f);
    EXPECT_NEAR(NoteFrequency(60), 261.63f, 0.01f);
    EXPECT_NEAR(NoteFrequency(81), 880.0f, 0.01f);
}

}  // namespace
