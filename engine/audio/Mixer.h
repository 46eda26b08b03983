#pragma once
#include "engine/audio/AudioClip.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine::audio {

// Names one playing voice. It reads as stopped once the voice has ended or was taken over by
// another sound, so a stale id never changes someone else's sound.
struct VoiceId {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != UINT32_MAX; }
};

struct PlayParams {
    float gain = 1.0f;
    float pan = 0.0f;    // -1 left .. 1 right
    float pitch = 1.0f;  // playback rate: 2 is an octave up
    // When every voice is busy, a new sound takes over the voice of lowest priority (the
    // oldest among equals); a sound never takes over one of higher priority.
    int priority = 0;
};

// Mixes up to kMaxVoices clips into interleaved stereo floats. Changes of gain, pan and mute
// glide over one buffer and stopped voices fade out, so nothing clicks; a limiter on the sum
// keeps every output sample inside [-1, 1]. Mixing allocates nothing.
//
//   Mixer mixer;
//   auto clip = std::make_shared<AudioClip>(Render(recipe));
//   VoiceId ride = mixer.Play(clip, {.gain = 0.5f});
//   mixer.SetPitch(ride, 1.2f);
//   mixer.Mix(buffer, frames);  // buffer holds 2 * frames floats
class Mixer {
public:
    static constexpr int kMaxVoices = 32;

    // Starts a clip; a clip that loops plays until stopped. An empty clip plays nothing.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const PlayParams& params = {});
    // Fades the voice out over one buffer; nothing for a stale id.
    void Stop(VoiceId id);
    void StopAll();
    void SetGain(VoiceId id, float gain);
    void SetPitch(VoiceId id, float pitch);
    void SetPan(VoiceId id, float pan);
    bool IsPlaying(VoiceId id) const;
    int ActiveVoices() const;

    // Volume of the whole mix, and mute (which keeps the voices running, silently). Mute
    // fades over one buffer; without the fade (a run that starts muted) not a sample sounds.
    void SetMasterGain(float gain) { m_masterTarget = gain < 0.0f ? 0.0f : gain; }
    float MasterGain() const { return m_masterTarget; }
    void SetMuted(bool muted, bool fade = true);
    bool Muted() const { return m_muted; }

    // Writes 2 * frames interleaved samples (left, right).
    void Mix(float* out, int frames);
    // Moves every voice on by frames without making sound (no output device).
    void Advance(int frames);

    // Sounds started since construction, and those that took over a busy voice.
    uint64_t StartedCount() const { return m_started; }
    uint64_t StolenCount() const { return m_stolen; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        uint32_t generation = 0;
        double position = 0.0;
        float pitch = 1.0f;
        float gain = 1.0f;
        float pan = 0.0f;
        // Per-channel levels at the start of the next buffer, and where they glide to.
        float left = 0.0f;
        float right = 0.0f;
        int priority = 0;
        uint64_t startOrder = 0;
        bool stopping = false;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int ChooseSlot(int priority);
    static void TargetLevels(const Voice& voice, float& left, float& right);
    // Moves the voice along by one output frame; false once a one-shot has run out.
    static bool Step(Voice& voice, const AudioClip& clip);
    static void Release(Voice& voice);
    void Limit(float* out, int frames);

    std::array<Voice, kMaxVoices> m_voices;
    uint64_t m_startOrder = 0;
    uint64_t m_started = 0;
    uint64_t m_stolen = 0;
    float m_masterTarget = 1.0f;
    float m_master = 1.0f;
    bool m_muted = false;
    float m_limiterGain = 1.0f;
};

}  // namespace engine::audio
