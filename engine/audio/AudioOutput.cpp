#include "engine/audio/AudioOutput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {
constexpr int kBytesPerFrame = 2 * static_cast<int>(sizeof(int16_t));
}

AudioOutput::~AudioOutput() {
    Close();
}

bool AudioOutput::Open(std::string& error) {
    if (m_device != 0) {
        return true;
    }
    // SDL counts subsystem starts: each output starts and ends its own.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    m_startedSubsystem = true;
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
        error = SDL_GetError();
        Close();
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
    if (m_startedSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_startedSubsystem = false;
    }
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

void AudioOutput::Fill(Mixer& mixer) {
    if (m_device == 0) {
        return;
    }
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(m_device)) / kBytesPerFrame;
    while (queued < kQueueFrames) {
        mixer.Mix(m_mix.data(), kBufferFrames);
        ToInt16(m_mix.data(), m_pcm.data(), 2 * kBufferFrames);
        if (SDL_QueueAudio(m_device, m_pcm.data(), sizeof(m_pcm)) != 0) {
            return;
        }
        queued += kBufferFrames;
    }
}

}  // namespace engine::audio
