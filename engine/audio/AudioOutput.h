#pragma once
#include "engine/audio/Mixer.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine::audio {

// The sound card, through SDL: 16-bit stereo at kSampleRate, fed from the frame by queueing
// (no audio callback, so no state is shared with SDL's audio thread, and the browser build
// works the same way). Each Fill tops the device's queue up to about 40 ms, mixing one device
// buffer at a time, so the mix follows the sound card's clock whatever the frame rate.
class AudioOutput {
public:
    static constexpr int kBufferFrames = 512;
    static constexpr int kQueueFrames = 2048;

    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default output of SDL's audio driver (SDL_AUDIODRIVER chooses one); false
    // with SDL's reason when there is none.
    bool Open(std::string& error);
    void Close();
    bool IsOpen() const { return m_device != 0; }
    // The driver in use ("pulseaudio", "alsa", "disk", ...), empty when closed.
    const std::string& DriverName() const { return m_driver; }

    void Fill(Mixer& mixer);
    void SetPaused(bool paused);

    // Converts the mixer's floats to 16-bit samples.
    static void ToInt16(const float* in, int16_t* out, int count);

private:
    uint32_t m_device = 0;
    bool m_startedSubsystem = false;
    std::string m_driver;
    std::array<float, 2 * kBufferFrames> m_mix{};
    std::array<int16_t, 2 * kBufferFrames> m_pcm{};
};

}  // namespace engine::audio
