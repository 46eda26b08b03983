#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace engine::audio {

namespace {
// Said once per process: a machine without sound says so once, not on every scene or test.
bool g_reportedNoDevice = false;
}  // namespace

AudioSystem::AudioSystem(World& world) : m_world(world) {}

AudioSystem::~AudioSystem() {
    CloseOutput();
}

bool AudioSystem::OpenOutput(OutputMode mode) {
    m_openAfterFirstFrame = OutputMode::None;
    if (mode == OutputMode::None) {
        CloseOutput();
        return false;
    }
    if (mode == OutputMode::NamedDriverOnly) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (driver == nullptr || *driver == '\0') {
            return false;
        }
    }
    std::string error;
    if (!m_output.Open(error)) {
        if (!g_reportedNoDevice) {
            g_reportedNoDevice = true;
            // Asked for by name, a driver that fails is worth a warning; a machine without
            // sound is only worth a note.
            if (mode == OutputMode::NamedDriverOnly) {
                Log::Warning("No audio device ({}): the game plays silently", error);
            } else {
                Log::Info("No audio device ({}): the game plays silently", error);
            }
        }
        return false;
    }
    Log::Info("Audio on the {} driver", m_output.DriverName());
    m_output.SetPaused(m_paused);
    return true;
}

void AudioSystem::OpenOutputAfterFirstFrame(OutputMode mode) {
    m_openAfterFirstFrame = mode;
}

void AudioSystem::CloseOutput() {
    // What the run has queued is still to be heard (or recorded): let it play out first.
    const double queued = static_cast<double>(m_output.QueuedFrames()) / kSampleRate;
    m_output.Drain(queued + 0.25);
    m_output.Close();
}

int AudioSystem::AddClip(AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    const int existing = FindClip(shared->name);
    if (existing >= 0) {
        m_clips[existing].clip = std::move(shared);
        return existing;
    }
    m_clips.push_back(Entry{std::move(shared), 0});
    return static_cast<int>(m_clips.size()) - 1;
}

int AudioSystem::FindClip(std::string_view name) const {
    for (size_t i = 0; i < m_clips.size(); ++i) {
        if (m_clips[i].clip->name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const AudioClip* AudioSystem::Clip(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_clips.size() ? m_clips[index].clip.get()
                                                                     : nullptr;
}

VoiceId AudioSystem::Play(int clip, const PlayParams& params) {
    if (clip < 0 || static_cast<size_t>(clip) >= m_clips.size()) {
        return {};
    }
    Entry& entry = m_clips[clip];
    ++entry.plays;
    return m_mixer.Play(entry.clip, params);
}

uint64_t AudioSystem::PlayCount(int clip) const {
    return clip >= 0 && static_cast<size_t>(clip) < m_clips.size() ? m_clips[clip].plays : 0;
}

void AudioSystem::SetPaused(bool paused) {
    m_paused = paused;
    m_output.SetPaused(paused);
}

void AudioSystem::EndFrame() {
    // The first frame has been shown once the second one ends.
    if (++m_framesEnded >= 2 && m_openAfterFirstFrame != OutputMode::None) {
        const OutputMode mode = m_openAfterFirstFrame;
        m_openAfterFirstFrame = OutputMode::None;
        OpenOutput(mode);
    }
    if (m_output.IsOpen() && !m_followFrames) {
        m_output.Fill(m_mixer);
        return;
    }
    // Otherwise the sound moves on by the frame's own length: into the output, or (without
    // one) silently, so that sounds still end when they would have.
    m_pendingFrames += static_cast<double>(m_world.GetTime().UnscaledDeltaTime()) * kSampleRate;
    const int frames = static_cast<int>(m_pendingFrames);
    m_pendingFrames -= frames;
    if (m_output.IsOpen()) {
        m_output.Push(m_mixer, frames);
    } else {
        m_mixer.Advance(frames);
    }
}

}  // namespace engine::audio
