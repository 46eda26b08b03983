#include "engine/audio/AudioOutput.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessEnd.h"

#include <SDL2/SDL.h>

#ifdef MONORIDE_HAVE_ALSA
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#endif

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {
constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(int16_t));

#ifdef MONORIDE_HAVE_ALSA
// ALSA writes every step of a failed device search to standard error ("ALSA lib ... cannot
// find card '0'", eight lines on a machine without a sound card). Its messages go to our log at
// debug level instead: the one line the game writes about missing sound stays.
void AlsaToLog(const char* file, int line, const char* function, int error, const char* format,
               ...) {
    char message[400];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    char text[600];
    std::snprintf(text, sizeof(text), "ALSA %s:%d %s: %s%s%s%s", file ? file : "", line,
                  function ? function : "", message, error != 0 ? " (" : "",
                  error != 0 ? snd_strerror(error) : "", error != 0 ? ")" : "");
    Log::Debug(text);
}
#endif

// Before SDL first opens ALSA (the same library, loaded once per process).
void QuietSoundLibraries() {
#ifdef MONORIDE_HAVE_ALSA
    static const bool quiet = [] {
        snd_lib_error_set_handler(&AlsaToLog);
        return true;
    }();
    (void)quiet;
#endif
}
}  // namespace

AudioOutput::~AudioOutput() {
    Close();
}

bool AudioOutput::Open(std::string& error) {
    if (m_device != 0) {
        return true;
    }
    QuietSoundLibraries();
    // SDL counts subsystem starts: each output starts and ends its own.
    if (!m_startedSubsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        m_startedSubsystem = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = nullptr;  // queued from the frame
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_device == 0) {
        // The subsystem stays started until the output closes: ending it waits on the sound
        // drivers' device watch (a tenth of a second with ALSA), which a game that found no
        // sound card must not pay in the middle of its frames.
        error = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    m_driver = driver ? driver : "";
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void AudioOutput::Close() {
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    // Ending the subsystem waits on the drivers' device watch; at the process's end nobody
    // needs it ended.
    if (m_startedSubsystem && !SystemTeardownLeftToProcessEnd()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_startedSubsystem = false;
    m_driver.clear();
}

void AudioOutput::SetPaused(bool paused) {
    if (m_device != 0) {
        SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
    }
}

void AudioOutput::ToInt16(const float* in, int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        const float x = std::clamp(in[i], -1.0f, 1.0f);
        out[i] = static_cast<int16_t>(std::lrint(x * 32767.0f));
    }
}

int AudioOutput::QueuedFrames() const {
    return m_device == 0 ? 0 : static_cast<int>(SDL_GetQueuedAudioSize(m_device)) / kBytesPerFrame;
}

bool AudioOutput::QueueMix(Mixer& mixer, int frames) {
    mixer.Mix(m_mix.data(), frames);
    ToInt16(m_mix.data(), m_pcm.data(), 2 * frames);
    return SDL_QueueAudio(m_device, m_pcm.data(), static_cast<Uint32>(frames * kBytesPerFrame)) ==
           0;
}

void AudioOutput::Fill(Mixer& mixer) {
    if (m_device == 0) {
        return;
    }
    for (int queued = QueuedFrames(); queued < kQueueFrames; queued += kBufferFrames) {
        if (!QueueMix(mixer, kBufferFrames)) {
            return;
        }
    }
}

void AudioOutput::Push(Mixer& mixer, int frames) {
    if (m_device == 0) {
        return;
    }
    while (frames > 0) {
        const int chunk = frames < kBufferFrames ? frames : kBufferFrames;
        if (!QueueMix(mixer, chunk)) {
            return;
        }
        frames -= chunk;
    }
    // Only runs with a fixed frame time (headless, on the desktop) get here: waiting is how
    // they keep pace with a sound card that plays in real time.
    while (QueuedFrames() > kMaxLeadFrames) {
        SDL_Delay(5);
    }
}

void AudioOutput::Drain(double timeoutSeconds) {
    if (m_device == 0) {
        return;
    }
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t deadline =
        SDL_GetPerformanceCounter() +
        static_cast<uint64_t>(timeoutSeconds * static_cast<double>(frequency));
    while (QueuedFrames() > 0 && SDL_GetPerformanceCounter() < deadline) {
        SDL_Delay(5);
    }
    // The last buffer handed to the driver is still being written out.
    SDL_Delay(static_cast<Uint32>(2 * 1000 * kBufferFrames / kSampleRate));
}

}  // namespace engine::audio
