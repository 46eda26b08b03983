#include "engine/audio/Synth.h"
#include "game/effects/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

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
    EXPECT_GT(std::sqrt(squares / count), 0.05) << "loud enough";
    const bool loop = IsLoopingSound(Sound());
    EXPECT_EQ(clip.loops, loop);
    if (loop) {
        EXPECT_LE(std::abs(clip.samples.back() - clip.samples.front()), largestStep)
            << "the loop point does not click";
        // Whole beats or turns of the wheel, so the loop keeps its rhythm.
        EXPECT_EQ(clip.samples.size() % (kSampleRate / 4), 0u);
    } else {
        EXPECT_LT(clip.Seconds(), 2.0);
        EXPECT_LT(std::abs(clip.samples.front()), 0.02f);
        EXPECT_LT(std::abs(clip.samples.back()), 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(AllSounds, GameSoundsTest, ::testing::Range(0, kGameSoundCount),
                         [](const auto& info) {
                             return std::string(GameSoundName(static_cast<GameSound>(info.param)));
                         });

// The sum of the music's parts, as they play together.
std::vector<float> WholeMusic() {
    std::vector<float> sum;
    for (const GameSound part : kMusicParts) {
        const AudioClip clip = engine::audio::Render(GameSoundRecipe(part));
        if (sum.empty()) {
            sum.resize(clip.samples.size());
        }
        EXPECT_EQ(clip.samples.size(), sum.size()) << clip.name << ": the parts keep in step";
        for (size_t i = 0; i < std::min(sum.size(), clip.samples.size()); ++i) {
            sum[i] += clip.samples[i];
        }
    }
    return sum;
}

// How unlike two stretches of a signal are: the level of their difference against their own.
double Unlike(const std::vector<float>& s, size_t a, size_t b, size_t length) {
    double difference = 0.0;
    double level = 0.0;
    for (size_t i = 0; i < length; ++i) {
        const double d = s[a + i] - s[b + i];
        difference += d * d;
        level += 0.5 * (static_cast<double>(s[a + i]) * s[a + i] + s[b + i] * s[b + i]);
    }
    return level > 0.0 ? std::sqrt(difference / level) : 0.0;
}

// A ride hears the music develop: the piece is as long as a ride, and none of its sections is
// a repeat of another (nor is it one short loop over again, at any length of bars).
TEST(MusicTest, TheMusicDevelopsOverARideWithoutRepeatingOneLoop) {
    const std::vector<float> music = WholeMusic();
    const double seconds = static_cast<double>(music.size()) / kSampleRate;
    EXPECT_GE(seconds, 24.0) << "at least three sections of eight seconds";
    const size_t bar = 2 * kSampleRate;  // four beats at 120 a minute
    const size_t section = 4 * bar;
    const size_t sections = music.size() / section;
    ASSERT_GE(sections, 3u);
    for (size_t a = 0; a < sections; ++a) {
        for (size_t b = a + 1; b < sections; ++b) {
            EXPECT_GT(Unlike(music, a * section, b * section, section), 0.5)
                << "sections " << a << " and " << b;
        }
    }
    for (const size_t period : {bar, 2 * bar, section, 2 * section}) {
        if (period * 2 <= music.size()) {
            EXPECT_GT(Unlike(music, 0, period, music.size() - period), 0.5)
                << "not a loop of " << period / kSampleRate << " s";
        }
    }
}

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
