/*
 * Sums the playing voices into a stereo buffer, then applies the master gain and last a peak
 * limiter. Play claims a slot and returns its index with a generation number, and the other calls
 * look the voice up by that pair. Stop only marks a voice; its slot is freed by the next Mix or
 * Advance, which also move the playback positions. Each voice keeps the levels it ended the last
 * buffer with, so the next buffer can glide on from them.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

// The limiter holds the sum under this level and recovers over about a tenth of a second.
constexpr float kLimiterCeiling = 0.95f;
// The share of the remaining gap closed per sample: after 0.1 s about 37% (1/e) of it is left.
const float kLimiterRecovery = static_cast<float>(1.0 - std::exp(-1.0 / (0.1 * kSampleRate)));

}  // namespace

// A voice that is fading out is still found; one that ended has no clip, and one whose slot was
// reused has a newer generation.
Mixer::Voice* Mixer::Find(VoiceId id) {
    if (!id || id.slot >= m_voices.size()) {
        return nullptr;
    }
    Voice& voice = m_voices[id.slot];
    return voice.clip && voice.generation == id.generation ? &voice : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    return const_cast<Mixer*>(this)->Find(id);
}

// Returns a free slot at once, otherwise the voice to replace, or -1 if all outrank the new sound.
// With every voice at priority 5, a sound of priority 5 takes the oldest and one of priority 4
// gets -1.
int Mixer::ChooseSlot(int priority) {
    int best = -1;
    for (int i = 0; i < kMaxVoices; ++i) {
        const Voice& voice = m_voices[i];
        if (!voice.clip) {
            return i;
        }
        // A voice fading out is the first to give up its place, then the lowest priority,
        // then the oldest.
        const auto rank = [](const Voice& v) { return v.stopping ? INT32_MIN : v.priority; };
        if (best < 0 || rank(voice) < rank(m_voices[best]) ||
            (rank(voice) == rank(m_voices[best]) && voice.startOrder < m_voices[best].startOrder)) {
            best = i;
        }
    }
    // A fading voice gives way whatever its own priority, so only a voice still playing is
    // compared.
    if (best >= 0 && !m_voices[best].stopping && m_voices[best].priority > priority) {
        return -1;
    }
    return best;
}

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, const PlayParams& params) {
    if (!clip || clip->Empty()) {
        return {};
    }
    const int slot = ChooseSlot(params.priority);
    if (slot < 0) {
        return {};
    }
    Voice& voice = m_voices[slot];
    if (voice.clip) {
        ++m_stolen;
    }
    // Read before the reset below, which would put the count back to 0 and let old ids match
    // again.
    const uint32_t generation = voice.generation + 1;
    voice = Voice{};
    voice.clip = std::move(clip);
    voice.generation = generation;
    // The floor keeps the position moving forward, so a one-shot reaches its end.
    voice.pitch = std::max(params.pitch, 0.01f);
    voice.gain = std::max(params.gain, 0.0f);
    voice.pan = std::clamp(params.pan, -1.0f, 1.0f);
    voice.priority = params.priority;
    voice.startOrder = ++m_startOrder;
    // A one-shot starts at its own first sample, which the synthesiser makes silent: start at
    // the full level so that it keeps its attack. A loop may start anywhere in its wave, so it
    // fades in over the first buffer.
    if (!voice.clip->loops) {
        TargetLevels(voice, voice.left, voice.right);
    }
    ++m_started;
    return VoiceId{static_cast<uint32_t>(slot), generation};
}

void Mixer::Stop(VoiceId id) {
    if (Voice* voice = Find(id)) {
        voice->stopping = true;
    }
}

void Mixer::StopAll() {
    for (Voice& voice : m_voices) {
        if (voice.clip) {
            voice.stopping = true;
        }
    }
}

void Mixer::SetGain(VoiceId id, float gain) {
    if (Voice* voice = Find(id)) {
        voice->gain = std::max(gain, 0.0f);
    }
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    if (Voice* voice = Find(id)) {
        voice->pitch = std::max(pitch, 0.01f);
    }
}

void Mixer::SetPan(VoiceId id, float pan) {
    if (Voice* voice = Find(id)) {
        voice->pan = std::clamp(pan, -1.0f, 1.0f);
    }
}

// False from the moment of Stop, although the voice holds its slot until its fade has been mixed.
bool Mixer::IsPlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice && !voice->stopping;
}

int Mixer::ActiveVoices() const {
    int count = 0;
    for (const Voice& voice : m_voices) {
        count += voice.clip && !voice.stopping ? 1 : 0;
    }
    return count;
}

// With gain 0.8 and pan 0.5 the left level is 0.8 * 0.5 = 0.4 and the right stays at 0.8.
void Mixer::TargetLevels(const Voice& voice, float& left, float& right) {
    if (voice.stopping) {
        left = right = 0.0f;
        return;
    }
    // Centred sounds play at their gain on both sides; panning turns the far side down.
    left = voice.gain * std::min(1.0f, 1.0f - voice.pan);
    right = voice.gain * std::min(1.0f, 1.0f + voice.pan);
}

// A clip marked as looping but with an empty loop range runs out like a one-shot.
bool Mixer::Step(Voice& voice, const AudioClip& clip) {
    voice.position += voice.pitch;
    const size_t end = clip.LoopEnd();
    if (clip.loops && end > clip.loopStart) {
        if (voice.position >= static_cast<double>(end)) {
            const double start = static_cast<double>(clip.loopStart);
            // The remainder copes with a step longer than the loop. For a loop from 100 to 300,
            // position 301.5 becomes 100 + 1.5 = 101.5.
            voice.position =
                start + std::fmod(voice.position - start, static_cast<double>(end) - start);
        }
        return true;
    }
    return voice.position < static_cast<double>(clip.Length());
}

// The generation stays, since the next Play in this slot counts on from it.
void Mixer::Release(Voice& voice) {
    voice.clip.reset();
    voice.stopping = false;
}

void Mixer::SetMuted(bool muted, bool fade) {
    m_muted = muted;
    if (!fade) {
        // With the current gain already at its target, the next Mix has no ramp to run.
        m_master = muted ? 0.0f : m_masterTarget;
    }
}

void Mixer::Mix(float* out, int frames) {
    // Voices add to the buffer, so it must start at zero. A negative count is raised to 0 first,
    // as the cast would make it huge.
    std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
    if (frames <= 0) {
        return;
    }
    const float inverse = 1.0f / static_cast<float>(frames);
    for (Voice& voice : m_voices) {
        if (!voice.clip) {
            continue;
        }
        const AudioClip& clip = *voice.clip;
        const float* samples = clip.samples.data();
        const int16_t* packed = clip.packed.data();
        const bool isPacked = !clip.packed.empty();
        const size_t size = clip.Length();
        const auto at = [&](size_t i) {
            // Undoes the 32767 scaling done by Pack.
            return isPacked ? static_cast<float>(packed[i]) * (1.0f / 32767.0f) : samples[i];
        };
        const size_t loopEnd = clip.LoopEnd();
        float targetLeft = 0.0f;
        float targetRight = 0.0f;
        TargetLevels(voice, targetLeft, targetRight);
        const float stepLeft = (targetLeft - voice.left) * inverse;
        const float stepRight = (targetRight - voice.right) * inverse;
        float left = voice.left;
        float right = voice.right;
        bool alive = true;
        for (int i = 0; i < frames && alive; ++i) {
            const size_t index = static_cast<size_t>(voice.position);
            const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
            // The next sample for interpolation: across the loop point it is the loop's start.
            size_t next = index + 1;
            if (next >= loopEnd) {
                next = clip.loops ? clip.loopStart : index;
            }
            const float a = at(index < size ? index : size - 1);
            const float b = at(next < size ? next : size - 1);
            const float x = a + (b - a) * fraction;
            // Stepping before use lands the last frame on the target: from 0 to 1 over 4 frames
            // gives 0.25, 0.5, 0.75, 1.
            left += stepLeft;
            right += stepRight;
            out[2 * i] += x * left;
            out[2 * i + 1] += x * right;
            alive = Step(voice, clip);
        }
        // Stores the exact target, so rounding in the summed steps doesn't carry over into the
        // next buffer.
        voice.left = targetLeft;
        voice.right = targetRight;
        if (!alive || voice.stopping) {
            Release(voice);
        }
    }
    const float master = m_muted ? 0.0f : m_masterTarget;
    const float masterStep = (master - m_master) * inverse;
    float gain = m_master;
    for (int i = 0; i < frames; ++i) {
        gain += masterStep;
        out[2 * i] *= gain;
        out[2 * i + 1] *= gain;
    }
    m_master = master;
    // Runs after the master gain, because the ceiling applies to what is finally output.
    Limit(out, frames);
}

// Both channels share one gain, which keeps the stereo balance, and it carries over between
// buffers. A peak of 1.9 needs 0.95 / 1.9 = 0.5.
void Mixer::Limit(float* out, int frames) {
    float gain = m_limiterGain;
    for (int i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        const float peak = std::max(std::abs(l), std::abs(r));
        // Instant attack: the gain drops to what this very sample needs, so nothing clips.
        const float needed = peak > kLimiterCeiling ? kLimiterCeiling / peak : 1.0f;
        // Recovery moves only part of the way towards the needed gain, so it does not overshoot
        // it.
        gain = needed < gain ? needed : gain + (needed - gain) * kLimiterRecovery;
        l = std::clamp(l * gain, -1.0f, 1.0f);
        r = std::clamp(r * gain, -1.0f, 1.0f);
    }
    m_limiterGain = gain;
}

// Levels jump straight to their targets and stopped voices end at once, as there is no sound to
// fade.
void Mixer::Advance(int frames) {
    if (frames <= 0) {
        return;
    }
    for (Voice& voice : m_voices) {
        if (!voice.clip) {
            continue;
        }
        if (voice.stopping) {
            Release(voice);
            continue;
        }
        const AudioClip& clip = *voice.clip;
        // Jumps all but one frame; Step then takes the last one and does the loop wrap or end test
        // for the whole distance.
        voice.position += static_cast<double>(voice.pitch) * (frames - 1);
        TargetLevels(voice, voice.left, voice.right);
        if (!Step(voice, clip)) {
            Release(voice);
        }
    }
    m_master = m_muted ? 0.0f : m_masterTarget;
}

}  // namespace engine::audio
