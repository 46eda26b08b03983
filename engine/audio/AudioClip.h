#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine::audio {

// The sample rate of every clip and of the mixer: what phones' and browsers' audio runs at.
inline constexpr int kSampleRate = 48000;

// One mono sound in memory, samples in [-1, 1] at kSampleRate. A looping clip plays its start
// once and then repeats [loopStart, loopEnd) until it is stopped; loopEnd 0 means the end.
struct AudioClip {
    std::string name;
    std::vector<float> samples;
    bool loops = false;
    size_t loopStart = 0;
    size_t loopEnd = 0;

    size_t LoopEnd() const {
        return loopEnd == 0 || loopEnd > samples.size() ? samples.size() : loopEnd;
    }
    double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace engine::audio
