#pragma once
#include "engine/audio/Mixer.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine::audio {

// The sound card, through SDL: 16-bit stereo at kSampleRate, fed from the frame by queueing
// (no audio callback, so no state is shared with SDL's audio thread, and the browser build
// works the same way). Two ways to feed it:
// - Fill (a window): tops the queue up to about 40 ms, one device buffer at a time, so the
//   mix follows the sound card's clock whatever the frame rate.
// - Push (fixed frame times, headless): mixes exactly the frame's length, so the sound
//   follows the game's clock and a recording (the disk driver) is the run's sound, sample
//   for sample. A run faster than real time is held back once a second is queued.
class AudioOutput {
public:
    static constexpr int kBufferFrames = 512;
    static constexpr int kQueueFrames = 2048;
    static constexpr int kMaxLeadFrames = kSampleRate;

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
    void Push(Mixer& mixer, int frames);
    // Waits, at most timeoutSeconds, until the queue has been played (before closing).
    void Drain(double timeoutSeconds);
    int QueuedFrames() const;
    void SetPaused(bool paused);

    // Converts the mixer's floats to 16-bit samples.
    static void ToInt16(const float* in, int16_t* out, int count);

private:
    bool QueueMix(Mixer& mixer, int frames);

    uint32_t m_device = 0;
    bool m_startedSubsystem = false;
    std::string m_driver;
    std::array<float, 2 * kBufferFrames> m_mix{};
    std::array<int16_t, 2 * kBufferFrames> m_pcm{};
};

}  // namespace engine::audio
