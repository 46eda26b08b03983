#include "engine/audio/Audio.h"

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

}  // namespace
