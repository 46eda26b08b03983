#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

// The sample rate of every clip and of the mixer: what phones' and browsers' audio runs at.
inline constexpr int kSampleRate = 48000;

// One mono sound in memory, samples in [-1, 1] at kSampleRate. A looping clip plays its start
// once and then repeats [loopStart, loopEnd) until it is stopped; loopEnd 0 means the end.
// A long clip (the music: half a minute a part) may be kept in 16 bits instead, as the sound
// card plays it anyway (Pack): half the memory, the same sound.
struct AudioClip {
    std::string name;
    std::vector<float> samples;
    // The samples in 16 bits once packed (samples is then empty).
    std::vector<int16_t> packed;
    bool loops = false;
    size_t loopStart = 0;
    size_t loopEnd = 0;

    size_t Length() const { return packed.empty() ? samples.size() : packed.size(); }
    bool Empty() const { return Length() == 0; }
    size_t LoopEnd() const { return loopEnd == 0 || loopEnd > Length() ? Length() : loopEnd; }
    double Seconds() const { return static_cast<double>(Length()) / kSampleRate; }
};

// The clip kept in 16 bits, its float samples released.
AudioClip Pack(AudioClip clip);

}  // namespace engine::audio
