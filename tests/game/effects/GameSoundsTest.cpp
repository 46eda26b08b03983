/*
 * Renders each game sound from its recipe and measures the samples, so a recipe change that makes
 * a sound too loud, too faint, off-centre or clicking fails here. One parameterised test runs per
 * sound, with the sound's number as parameter and its name as the test's suffix, and a separate
 * test checks that the names differ.
 */
#include "engine/audio/Synth.h"
#include "game/effects/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

using engine::audio::AudioClip;
using engine::audio::kSampleRate;

class GameSoundsTest : public ::testing::TestWithParam<int> {
protected:
    GameSound Sound() const { return static_cast<GameSound>(GetParam()); }
};

// Every sound is short and clean: no clipping, no offset, silent at both ends (or, for a
// loop, joined without a seam), and loud enough to hear.
TEST_P(GameSoundsTest, SoundIsCleanAndInItsPlace) {
    const AudioClip clip = engine::audio::Render(GameSoundRecipe(Sound()));
    SCOPED_TRACE(clip.name);
    EXPECT_EQ(clip.name, GameSoundName(Sound()));
    ASSERT_FALSE(clip.samples.empty());
    float peak = 0.0f;
    double sum = 0.0;
    double squares = 0.0;
    // The biggest jump between neighbouring samples is the yardstick for the loop seam: going from
    // the last sample back to the first may not jump further than that.
    float largestStep = 0.0f;
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        const float s = clip.samples[i];
        peak = std::max(peak, std::abs(s));
        sum += s;
        squares += static_cast<double>(s) * s;
        if (i > 0) {
            largestStep = std::max(largestStep, std::abs(s - clip.samples[i - 1]));
        }
    }
    const double count = static_cast<double>(clip.samples.size());
    EXPECT_LE(peak, 0.8f + 1e-4f) << "headroom for the mix";
    EXPECT_LT(std::abs(sum / count), 0.01) << "no offset";
    // Root mean square follows the level over the whole clip; the peak alone would let a single
    // spike pass as loud enough.
    EXPECT_GT(std::sqrt(squares / count), 0.05) << "loud enough";
    const bool loop = Sound() == GameSound::Ride || Sound() == GameSound::Music;
    EXPECT_EQ(clip.loops, loop);
    if (loop) {
        EXPECT_LE(std::abs(clip.samples.back() - clip.samples.front()), largestStep)
            << "the loop point does not click";
        // Whole beats or turns of the wheel, so the loop keeps its rhythm.
        EXPECT_EQ(clip.samples.size() % (kSampleRate / 4), 0u);
    } else {
        // A one-shot that began or ended far from zero would click.
        EXPECT_LT(clip.Seconds(), 2.0);
        EXPECT_LT(std::abs(clip.samples.front()), 0.02f);
        EXPECT_LT(std::abs(clip.samples.back()), 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(AllSounds, GameSoundsTest, ::testing::Range(0, kGameSoundCount),
                         [](const auto& info) {
                             return std::string(GameSoundName(static_cast<GameSound>(info.param)));
                         });

TEST(GameSoundNamesTest, NamesAreDistinct) {
    std::set<std::string> names;
    for (int i = 0; i < kGameSoundCount; ++i) {
        names.insert(GameSoundName(static_cast<GameSound>(i)));
    }
    // A set drops duplicates, so a smaller size means that two sounds share a name.
    EXPECT_EQ(names.size(), static_cast<size_t>(kGameSoundCount));
    EXPECT_EQ(names.count(""), 0u);
}

}  // namespace
