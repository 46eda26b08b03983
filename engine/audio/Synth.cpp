#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kMinEdge = 0.002f;  // the shortest attack and release, against clicks

// Smooths the jump of a square or saw wave across one sample (polyBLEP), so the bright waves
// do not alias into a harsh buzz.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A white-noise value for a sample index: the same index always gives the same value, so a
// looping noise repeats exactly.
float NoiseAt(uint32_t index, uint32_t seed) {
    uint32_t x = index * 0x9E3779B1u ^ (seed * 0x85EBCA77u + 0x165667B1u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<float>(x) / 2147483648.0f - 1.0f;
}

class Oscillator {
public:
    Oscillator(const Tone& tone, uint32_t seed) : m_tone(tone), m_seed(seed) {}

    // The next sample at frequency hz; index is the sample's place for noise.
    float Next(double hz, uint32_t index) {
        const double step = std::min(hz / kSampleRate, 0.5);
        double value = 0.0;
        switch (m_tone.wave) {
            case Wave::Sine:
                value = std::sin(kTwoPi * m_phase);
                break;
            case Wave::Triangle:
                value = m_phase < 0.5 ? 4.0 * m_phase - 1.0 : 3.0 - 4.0 * m_phase;
                break;
            case Wave::Square: {
                const double duty = std::clamp(static_cast<double>(m_tone.duty), 0.05, 0.95);
                value = m_phase < duty ? 1.0 : -1.0;
                value += PolyBlep(m_phase, step);
                double shifted = m_phase - duty;
                if (shifted < 0.0) {
                    shifted += 1.0;
                }
                value -= PolyBlep(shifted, step);
                // Keep an uneven duty from adding a constant offset.
                value -= 2.0 * duty - 1.0;
                break;
            }
            case Wave::Saw:
                value = 2.0 * m_phase - 1.0 - PolyBlep(m_phase, step);
                break;
            case Wave::Noise:
                value = NoiseAt(index, m_seed);
                break;
        }
        m_phase += step;
        if (m_phase >= 1.0) {
            m_phase -= 1.0;
        }
        return static_cast<float>(value);
    }

private:
    const Tone& m_tone;
    uint32_t m_seed;
    double m_phase = 0.0;
};

// Low-pass of two one-pole stages (a gentle 12 dB per octave, so bright waves turn soft
// rather than buzzy) and a one-pole high-pass.
class Filter {
public:
    explicit Filter(const Tone& tone)
        : m_low(Coefficient(tone.lowpass)), m_high(Coefficient(tone.highpass)) {}

    float Process(float x) {
        if (m_low > 0.0f) {
            m_lowState += m_low * (x - m_lowState);
            m_lowState2 += m_low * (m_lowState - m_lowState2);
            x = m_lowState2;
        }
        if (m_high > 0.0f) {
            m_highState += m_high * (x - m_highState);
            x -= m_highState;
        }
        return x;
    }

private:
    static float Coefficient(float cutoff) {
        if (cutoff <= 0.0f) {
            return 0.0f;
        }
        return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / kSampleRate));
    }

    float m_low;
    float m_high;
    float m_lowState = 0.0f;
    float m_lowState2 = 0.0f;
    float m_highState = 0.0f;
};

size_t ToSamples(float seconds) {
    return static_cast<size_t>(
        std::max(0.0, std::round(static_cast<double>(seconds) * kSampleRate)));
}

double FrequencyAt(const Tone& tone, float t, float length) {
    double hz = tone.frequency;
    if (tone.endFrequency > 0.0f && length > 0.0f) {
        // An exponential glide sounds even to the ear: equal steps in pitch per unit of time.
        const double u = std::clamp(static_cast<double>(t / length), 0.0, 1.0);
        hz = tone.frequency * std::pow(tone.endFrequency / tone.frequency, u);
    }
    if (tone.vibratoDepth != 0.0f && tone.vibratoRate > 0.0f) {
        hz *= std::pow(2.0, tone.vibratoDepth / 12.0 * std::sin(kTwoPi * tone.vibratoRate * t));
    }
    return hz;
}

void RenderTone(const Tone& tone, uint32_t seed, std::vector<float>& out) {
    const float length = tone.envelope.Length();
    const size_t first = ToSamples(tone.start);
    const size_t count = ToSamples(length);
    if (out.size() < first + count) {
        out.resize(first + count, 0.0f);
    }
    Oscillator oscillator(tone, seed);
    Filter filter(tone);
    // A glide or a vibrato moves the frequency slowly against the sample rate: it is worked
    // out every kControlSamples samples (a quarter of a millisecond), not at every one.
    constexpr size_t kControlSamples = 12;
    const bool moving =
        tone.endFrequency > 0.0f || (tone.vibratoDepth != 0.0f && tone.vibratoRate > 0.0f);
    double hz = FrequencyAt(tone, 0.0f, length);
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        if (moving && i % kControlSamples == 0) {
            hz = FrequencyAt(tone, t, length);
        }
        const float x = oscillator.Next(hz, static_cast<uint32_t>(first + i));
        out[first + i] += filter.Process(x) * tone.gain * tone.envelope.At(t);
    }
}

// A drone over the whole loop: its frequency is rounded to whole cycles per loop, and it is
// run over two loops with the second kept, so that its filters are settled at the loop point.
void RenderDrone(const Tone& tone, uint32_t seed, size_t loopSamples, std::vector<float>& out) {
    Tone periodic = tone;
    const double loopSeconds = static_cast<double>(loopSamples) / kSampleRate;
    periodic.frequency =
        static_cast<float>(std::max(1.0, std::round(tone.frequency * loopSeconds)) / loopSeconds);
    periodic.endFrequency = 0.0f;
    if (tone.vibratoRate > 0.0f) {
        periodic.vibratoRate = static_cast<float>(
            std::max(1.0, std::round(tone.vibratoRate * loopSeconds)) / loopSeconds);
    }
    Oscillator oscillator(periodic, seed);
    Filter filter(periodic);
    for (size_t i = 0; i < 2 * loopSamples; ++i) {
        const size_t place = i % loopSamples;
        const float t = static_cast<float>(place) / kSampleRate;
        const float x = filter.Process(
            oscillator.Next(FrequencyAt(periodic, t, 0.0f), static_cast<uint32_t>(place)));
        if (i >= loopSamples) {
            out[place] += x * tone.gain;
        }
    }
}

}  // namespace

float Envelope::Length() const {
    return std::max(attack, kMinEdge) + std::max(decay, 0.0f) + std::max(hold, 0.0f) +
           std::max(release, kMinEdge);
}

float Envelope::At(float t) const {
    const float a = std::max(attack, kMinEdge);
    const float d = std::max(decay, 0.0f);
    const float h = std::max(hold, 0.0f);
    const float r = std::max(release, kMinEdge);
    const float level = std::clamp(sustain, 0.0f, 1.0f);
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < a) {
        return t / a;
    }
    t -= a;
    if (t < d) {
        // An exponential-looking fall: quick at first, as a plucked or struck thing decays.
        const float u = t / d;
        return level + (1.0f - level) * (1.0f - u) * (1.0f - u);
    }
    t -= d;
    if (t < h) {
        return level;
    }
    t -= h;
    if (t < r) {
        // Without a sustain the release continues from where the decay ended: silence.
        const float from = (d > 0.0f || h > 0.0f) ? level : 1.0f;
        const float u = 1.0f - t / r;
        return from * u * u;
    }
    return 0.0f;
}

float NoteFrequency(int midiNote) {
    return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

AudioClip Pack(AudioClip clip) {
    clip.packed.resize(clip.samples.size());
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        const float s = std::clamp(clip.samples[i], -1.0f, 1.0f);
        clip.packed[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    clip.samples = std::vector<float>();
    return clip;
}

AudioClip Render(const SoundRecipe& recipe) {
    AudioClip clip;
    clip.name = recipe.name;
    const size_t loopSamples = recipe.loops ? ToSamples(recipe.loopLength) : 0;
    clip.samples.assign(loopSamples, 0.0f);
    uint32_t toneSeed = recipe.seed;
    for (const Tone& tone : recipe.tones) {
        ++toneSeed;
        if (tone.drone && loopSamples > 0) {
            RenderDrone(tone, toneSeed, loopSamples, clip.samples);
        } else {
            RenderTone(tone, toneSeed, clip.samples);
        }
    }
    if (loopSamples > 0) {
        // Whatever rings past the loop's end sounds again at its start.
        for (size_t i = loopSamples; i < clip.samples.size(); ++i) {
            clip.samples[i % loopSamples] += clip.samples[i];
        }
        clip.samples.resize(loopSamples);
        clip.loops = true;
        clip.loopStart = 0;
        clip.loopEnd = loopSamples;
    }
    if (recipe.peak > 0.0f) {
        float peak = 0.0f;
        for (const float s : clip.samples) {
            peak = std::max(peak, std::abs(s));
        }
        if (peak > 0.0f) {
            const float scale = recipe.peak / peak;
            for (float& s : clip.samples) {
                s *= scale;
            }
        }
    }
    return clip;
}

}  // namespace engine::audio
