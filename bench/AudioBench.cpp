#include "engine/audio/Audio.h"
#include "game/effects/GameSounds.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace engine::audio;

// N voices of a second-long tone, each at its own pitch and pan (so every voice resamples),
// mixed into one 10 ms buffer, the limiter included.
void BM_AudioMix(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    auto clip = std::make_shared<const AudioClip>(Render(
        {.name = "tone",
         .tones = {{.wave = Wave::Saw, .frequency = 220.0f, .lowpass = 2000.0f, .drone = true}},
         .loops = true,
         .loopLength = 1.0f}));
    Mixer mixer;
    for (int i = 0; i < voices; ++i) {
        mixer.Play(clip, {.gain = 0.3f, .pan = (i % 5) * 0.5f - 1.0f, .pitch = 0.8f + 0.03f * i});
    }
    constexpr int kFrames = kSampleRate / 100;
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        mixer.Mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AudioMix)->Arg(16)->Unit(benchmark::kMicrosecond);

// Making the music, all four parts: what the frame that starts the music spends on it.
void BM_RenderMusic(benchmark::State& state) {
    for (auto _ : state) {
        for (const GameSound part : kMusicParts) {
            AudioClip clip = Render(GameSoundRecipe(part));
            benchmark::DoNotOptimize(clip.samples.data());
        }
    }
}
BENCHMARK(BM_RenderMusic)->Unit(benchmark::kMillisecond);

// One part of the music: the frames that make the music make one part each.
void BM_RenderMusicPart(benchmark::State& state) {
    const GameSound part = kMusicParts[state.range(0)];
    for (auto _ : state) {
        AudioClip clip = Render(GameSoundRecipe(part));
        benchmark::DoNotOptimize(clip.samples.data());
    }
}
BENCHMARK(BM_RenderMusicPart)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
